#include "entry/evaluate_entry.h"

#include <new>

#include "engine/expression_parse.h"
#include "text/number_text.h"

namespace qalcor {

EntryEvaluation evaluateEntry(TextView entry, const VariableStore& store, double ans) {
    auto error = [ans] { return EntryEvaluation{Text(kErrorText), ans, false, std::nullopt}; };
    // The entry is a zero-terminated text: anything after a zero byte is not part of it.
    entry = entry.substr(0, entry.find('\0'));
    try {
        RewrittenEntry working = rewriteEntry(entry, store, ans);
        const bool answer = working.refersToAnswer;
        if (working.malformedLog) {
            return {Text(kErrorText), ans, false, working.malformedLog, answer};
        }
        double integral = ans;
        if (working.refused || !engine::Integrate(working.text.view(), 1.0, 0.0, 1e-13, integral)) {
            EntryEvaluation failed = error();
            failed.refersToAnswer = answer;
            return failed;
        }
        return {numberToText(integral), integral, true, std::nullopt, answer};
    } catch (const std::bad_alloc&) {
        // Memory ran out for a huge paste: the entry cannot be evaluated, like any other.
        return error();
    }
}

}  // namespace qalcor

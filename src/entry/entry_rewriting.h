#pragma once
// Rewrites an entry text into the engine's syntax: variable references, the forms people
// type for ASCII characters and blanks, ANS, two-argument logarithms, exponent forms, pi
// and e. Every substitution yields one bracketed operand, so what it stands for keeps its
// meaning next to any operator.
#include <optional>

#include "entry/working_text.h"
#include "text/text_operations.h"
#include "variables/variable_store.h"

namespace qalcor {

// Where a malformed "log(" lies: 0-based byte offset and length, for the entry's mark.
struct EntrySelection {
    int start = 0;
    int length = 0;
    bool operator==(const EntrySelection&) const = default;
};

struct RewrittenEntry {
    WorkingText text;                            // valid when neither of the others is set
    std::optional<EntrySelection> malformedLog;  // the entry's own "log(" that is malformed
    bool refused = false;         // outgrew kMaxWorkingText or wrote an exponent beyond 999
    bool refersToAnswer = false;  // "ANS" was substituted
};

// The longest working text evaluated. Exponent forms grow 200-fold ("e+999" becomes a
// thousand digits), so a pasted text could otherwise ask for gigabytes; no expression that
// a person means is anywhere near this long.
inline constexpr std::size_t kMaxWorkingText = std::size_t{4} << 20;
// The largest exponent an exponent form may write; the display form has three digits.
inline constexpr int kMaxWrittenExponent = 999;

RewrittenEntry rewriteEntry(TextView entry, const VariableStore& store, double ans);

}  // namespace qalcor

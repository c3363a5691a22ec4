#include "eval_session.h"

#include <ios>
#include <istream>
#include <optional>
#include <ostream>

#include "entry/evaluate_entry.h"
#include "qalcor_version.h"
#include "text/gbk_codec.h"
#include "variables/dialog_input.h"
#include "variables/variable_names.h"

namespace qalcor {

const char* evalUsage() {
    return "Usage: qalcor-eval [--var NAME=VALUE]... [--help] [--version]\n"
           "Reads expressions from standard input, one per line (UTF-8), and prints for each\n"
           "what the calculator's result box shows: the value or \"Error\". ANS starts at 0\n"
           "and carries from line to line.\n"
           "  --var NAME=VALUE  add a variable, referred to as var_NAME (repeatable)\n"
           "  --help            show this text\n"
           "  --version         show the version\n";
}

std::string evalVersion() {
    return std::string("qalcor-eval ") + kVersion + "\n";
}

ParsedArguments parseEvalArguments(const std::vector<std::string>& args) {
    ParsedArguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string definition;
        if (arg == "--help" || arg == "-h") {
            parsed.options.help = true;
            continue;
        }
        if (arg == "--version") {
            parsed.options.version = true;
            continue;
        }
        if (arg == "--var") {
            if (i + 1 >= args.size()) {
                parsed.error = "--var needs NAME=VALUE";
                return parsed;
            }
            definition = args[++i];
        } else if (arg.rfind("--var=", 0) == 0) {
            definition = arg.substr(6);
        } else {
            parsed.error = "unknown argument: " + arg;
            return parsed;
        }
        const std::size_t eq = definition.find('=');
        if (eq == std::string::npos) {
            parsed.error = "--var needs NAME=VALUE, got: " + definition;
            return parsed;
        }
        parsed.options.variables.emplace_back(definition.substr(0, eq), definition.substr(eq + 1));
    }
    return parsed;
}

namespace {
std::string quoted(std::string_view what, std::string_view text) {
    std::string out(what);
    out += '\'';
    out += text;
    out += '\'';
    return out;
}
}  // namespace

std::string EvalSession::addVariables(const EvalOptions& options) {
    for (const auto& [utf8Name, utf8Value] : options.variables) {
        const auto name = codec_.toGbkAsTyped(utf8Name);
        const auto valueText = codec_.toGbkAsTyped(utf8Value);
        const std::string subject = "variable '" + utf8Name + "': ";
        if (!name || !valueText) return subject + "not valid UTF-8";
        const std::optional<double> value = storedValueOf(*valueText);
        if (!value) return subject + quoted("no number in ", utf8Value);
        const VariableStore::Added added = store_.add(*name, *value);
        if (added.problem != NameProblem::None) {
            return subject + codec_.toUtf8(nameProblemMessage(added.problem));
        }
    }
    return {};
}

namespace {

// Reads one line, without its line break, keeping at most `limit` bytes; a longer line is
// read to its end and dropped, and `tooLong` says so. False at the end of the input.
bool readLine(std::streambuf& in, std::string& line, std::size_t limit, bool& tooLong) {
    line.clear();
    tooLong = false;
    bool any = false;
    for (int c = in.sbumpc(); c != std::char_traits<char>::eof(); c = in.sbumpc()) {
        any = true;
        if (c == '\n') return true;
        if (line.size() < limit) {
            line.push_back(static_cast<char>(c));
        } else {
            tooLong = true;
        }
    }
    return any;
}

}  // namespace

std::string EvalSession::evaluateLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::optional<std::string> converted;
    if (!isAscii(line)) {  // ASCII is the same in GBK: no conversion
        converted = codec_.toGbkAsTyped(line);
        if (!converted) return std::string(kErrorText);
        line = *converted;
    }
    const EntryEvaluation outcome = evaluateEntry(line, store_, ans_);
    ans_ = outcome.ans;
    return outcome.display;  // a number text or "Error": ASCII
}

int EvalSession::run(std::istream& in, std::ostream& out, std::ostream& err) {
    std::streambuf& input = *in.rdbuf();
    std::string line;
    bool tooLong = false;
    // The bound applies to the GBK text, as in the window; a UTF-8 character takes up to four
    // times the bytes of its GBK form ("?" for a character GBK lacks), so a line is held up
    // to four times the bound, and a longer one, which cannot be evaluated, never whole.
    constexpr std::size_t kLongestLine = 4 * kMaxWorkingText + 1;  // and a carriage return
    try {
        while (readLine(input, line, kLongestLine, tooLong)) {
            out << (tooLong ? std::string(kErrorText) : evaluateLine(line)) << '\n';
            // A pipeline gets full buffers; a person typing gets each answer at once.
            if (input.in_avail() <= 0) out.flush();
            if (!out) break;
        }
    } catch (const std::ios_base::failure&) {  // the file buffer's own read error
        out.flush();
        err << "qalcor-eval: cannot read the input\n";
        return 1;
    }
    out.flush();
    if (!out) {
        err << "qalcor-eval: cannot write the results\n";
        return 1;
    }
    if (in.bad()) {
        err << "qalcor-eval: cannot read the input\n";
        return 1;
    }
    return 0;
}

}  // namespace qalcor

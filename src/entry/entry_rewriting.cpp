#include "entry/entry_rewriting.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "entry/logarithm_expansion.h"
#include "entry/rewriting_output.h"
#include "text/gbk_texts.h"
#include "text/number_text.h"

namespace qalcor {

namespace {

constexpr TextView kPi = texts::kPiText;
constexpr TextView kPiOperand{"(3.141592653589793)"};
// e to the 16 digits that a double holds (the digits once used here, 2.718281828446759,
// were wrong from the eleventh on).
constexpr TextView kEOperand{"(2.718281828459045)"};

bool isLiteralByte(char c) {
    return isDigit(c) || c == '.';
}
// Letters, digits and points: two of these on either side of a blank stay apart.
bool isWordByte(char c) {
    return isLiteralByte(c) || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

void appendBracketed(Text& out, double value) {
    out += '(';
    out += numberToText(value);
    out += ')';
}

// Returned by a replacement to end the scan: the entry is refused.
constexpr std::size_t kStopScan = TextView::npos;

// Scans `in` a character at a time. At each one `replace(at, scratch)` returns how many
// input bytes it replaces by what it wrote into `scratch`, or 0 to keep the character.
// Kept characters are copied in runs.
template <typename Replace>
void rewriteCharacters(TextView in, RewritingOutput& out, Replace replace) {
    Text scratch;
    std::size_t copied = 0;
    std::size_t i = 0;
    while (i < in.size() && !out.full()) {
        scratch.clear();
        const std::size_t taken = replace(i, scratch);
        if (taken == kStopScan) return;
        if (taken == 0) {
            i = nextCharacter(in, i);
            continue;
        }
        out.copy(in, copied, i);
        out.put(scratch, i, i + taken);
        i += taken;
        copied = i;
    }
    if (!out.full()) out.copy(in, copied, std::min(i, in.size()));
}

// The live variables and their name lengths longest first, so that a reference takes the
// longest name that follows "var_" (the earliest slot where names repeat). A few names are
// compared in turn; many go into a hash, so that references cost the same however many
// variables there are.
class VariableIndex {
  public:
    explicit VariableIndex(const VariableStore& store) {
        for (int slot = 1; slot <= store.count(); ++slot) {
            const VariableRecord* record = store.recordAt(slot);
            if (record == nullptr || !record->isLive() || record->name.empty()) continue;
            live_.emplace_back(record->name, record->value);
        }
        if (live_.size() <= kFewNames) return;
        for (const auto& [name, value] : live_) {
            if (byName_.emplace(name, value).second) lengths_.push_back(name.size());
        }
        std::sort(lengths_.begin(), lengths_.end(), std::greater<>());
        lengths_.erase(std::unique(lengths_.begin(), lengths_.end()), lengths_.end());
    }

    // The name length and value of the longest live name at `at`; length 0 when none.
    std::pair<std::size_t, double> longestAt(TextView text, std::size_t at) const {
        const TextView rest = text.substr(at);
        if (live_.size() <= kFewNames) {
            std::pair<std::size_t, double> best{0, 0.0};
            for (const auto& [name, value] : live_) {
                if (name.size() > best.first && rest.starts_with(name)) best = {name.size(), value};
            }
            return best;
        }
        for (const std::size_t length : lengths_) {
            if (length > rest.size()) continue;
            const auto it = byName_.find(rest.substr(0, length));
            if (it != byName_.end()) return {length, it->second};
        }
        return {0, 0.0};
    }

  private:
    static constexpr std::size_t kFewNames = 16;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(TextView name) const { return std::hash<TextView>{}(name); }
    };
    std::vector<std::pair<TextView, double>> live_;
    std::unordered_map<TextView, double, NameHash, std::equal_to<>> byName_;
    std::vector<std::size_t> lengths_;
};

void substituteVariables(TextView in, const VariableStore& store, RewritingOutput& out) {
    const VariableIndex index(store);
    constexpr TextView kMarker{"var_"};
    rewriteCharacters(in, out, [&](std::size_t at, Text& scratch) -> std::size_t {
        if (in[at] != kMarker[0] || in.compare(at, kMarker.size(), kMarker) != 0) return 0;
        const auto [length, value] = index.longestAt(in, at + kMarker.size());
        if (length == 0) return 0;
        appendBracketed(scratch, value);
        return kMarker.size() + length;
    });
}

// Full-width and typographic forms become their ASCII characters; blanks go, except that
// one space stays between two words so that '1 2' is not read as 12.
void foldTypedForms(TextView in, RewritingOutput& out) {
    bool blankPending = false;
    std::size_t blankAt = 0;
    char last = 0;  // the last byte written
    for (std::size_t i = 0; i < in.size() && !out.full();) {
        const std::size_t next = nextCharacter(in, i);
        char c = in[i];
        if (next - i == 2) {
            c = foldedCharacter(static_cast<unsigned char>(in[i]),
                                static_cast<unsigned char>(in[i + 1]));
        } else if (isLeadByte(static_cast<unsigned char>(c))) {
            break;  // a lone lead byte at the end is dropped, as the value box's fold does
        }
        if (isBlank(c)) {
            if (!blankPending) blankAt = i;
            blankPending = true;
            i = next;
            continue;
        }
        if (blankPending && isWordByte(last) && isWordByte(c)) out.put(' ', blankAt, blankAt + 1);
        blankPending = false;
        if (c == 0) {
            out.copy(in, i, next);  // a character with no ASCII form
        } else {
            out.put(c, i, next);
        }
        last = c;
        i = next;
    }
}

void substituteAnswer(TextView in, double ans, RewritingOutput& out) {
    constexpr TextView kMarker{"ANS"};
    rewriteCharacters(in, out, [&](std::size_t at, Text& scratch) -> std::size_t {
        if (in[at] != kMarker[0] || in.compare(at, kMarker.size(), kMarker) != 0) return 0;
        appendBracketed(scratch, ans);
        return kMarker.size();
    });
}

// The mantissa's digits with the point moved `shift` places (right for a positive shift):
// one plain literal, which the engine reads to the nearest double, where a product of the
// mantissa and a power of ten would round twice. False when the mantissa has two points.
bool appendShiftedLiteral(Text& out, TextView mantissa, long shift) {
    const std::size_t point = mantissa.find('.');
    if (point != TextView::npos && mantissa.find('.', point + 1) != TextView::npos) return false;
    // The digits are those before the point, then those after it.
    const TextView before = mantissa.substr(0, point);
    const TextView after = point == TextView::npos ? TextView{} : mantissa.substr(point + 1);
    const auto appendDigits = [&](std::size_t from, std::size_t to) {
        if (from < before.size()) out += before.substr(from, std::min(to, before.size()) - from);
        if (to > before.size()) {
            const std::size_t first = std::max(from, before.size()) - before.size();
            out += after.substr(first, to - before.size() - first);
        }
    };
    const long size = static_cast<long>(before.size() + after.size());
    const long at = static_cast<long>(before.size()) + shift;
    if (at >= size) {
        appendDigits(0, static_cast<std::size_t>(size));
        out.append(static_cast<std::size_t>(at - size), '0');
    } else if (at <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-at), '0');
        appendDigits(0, static_cast<std::size_t>(size));
    } else {
        appendDigits(0, static_cast<std::size_t>(at));
        out += '.';
        appendDigits(static_cast<std::size_t>(at), static_cast<std::size_t>(size));
    }
    return true;
}

// Rewrites the exponent forms with `sign`: a mantissa (a run of digits and points with at
// least one digit) directly followed by "e", the sign and at least one digit, as the one
// number it writes. False when an exponent exceeds kMaxWrittenExponent or the mantissa is
// no number.
bool expandExponents(TextView in, char sign, RewritingOutput& out) {
    Text literal;  // the replacement being written, reused
    std::size_t copied = 0;
    std::size_t at = 0;
    while (at < in.size() && !out.full()) {
        // Only a run's first byte starts a mantissa.
        if (!isLiteralByte(in[at]) || (at > 0 && isLiteralByte(in[at - 1]))) {
            at = nextCharacter(in, at);
            continue;
        }
        std::size_t e = at;
        bool digit = false;
        for (; e < in.size() && isLiteralByte(in[e]); ++e)
            digit = digit || isDigit(in[e]);
        if (!digit || e + 2 >= in.size() || in[e] != 'e' || in[e + 1] != sign ||
            !isDigit(in[e + 2])) {
            at = e;  // no later byte of the run starts a mantissa
            continue;
        }
        std::size_t end = e + 2;
        while (end < in.size() && isDigit(in[end]))
            ++end;
        int k = 0;
        for (std::size_t d = e + 2; d < end && k <= kMaxWrittenExponent; ++d)
            k = k * 10 + (in[d] - '0');
        literal.clear();
        literal += '(';
        if (k > kMaxWrittenExponent ||
            !appendShiftedLiteral(literal, in.substr(at, e - at), sign == '+' ? k : -k)) {
            return false;
        }
        literal += ')';
        out.copy(in, copied, at);
        out.put(literal, at, end);
        at = copied = end;
    }
    if (!out.full()) out.copy(in, copied, std::min(at, in.size()));
    return true;
}

void substituteConstants(TextView in, RewritingOutput& out) {
    rewriteCharacters(in, out, [&](std::size_t at, Text& scratch) -> std::size_t {
        if (in[at] == kPi[0] && in.compare(at, kPi.size(), kPi) == 0) {
            scratch = kPiOperand;
            return kPi.size();
        }
        if (in[at] != 'e') return 0;
        scratch = kEOperand;
        return 1;
    });
}

// The bytes that the sub-steps look for, found in one pass over the text: a sub-step whose
// bytes are absent cannot find its marker and is skipped. (A byte may also be a trail byte
// or stand elsewhere; then the sub-step runs and changes nothing.)
enum Marker : unsigned {
    kUnderscore = 1,  // "var_"
    kWideOrBlank = 2,
    kCapitalA = 4,  // "ANS"
    kLetterL = 8,   // "log"
    kLetterE = 16,
    kPlus = 32,
    kMinus = 64,
    kPiLead = 128,
};

constexpr auto kMarkerOfByte = [] {
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b) {
        if (b >= 0x80 || isBlank(static_cast<char>(b))) {
            table[static_cast<std::size_t>(b)] = kWideOrBlank;
        }
    }
    table['_'] = kUnderscore;
    table['A'] = kCapitalA;
    table['l'] = kLetterL;
    table['e'] = kLetterE;
    table['+'] = kPlus;
    table['-'] = kMinus;
    table[static_cast<unsigned char>(kPi[0])] = kWideOrBlank | kPiLead;
    return table;
}();

unsigned markersIn(TextView text) {
    unsigned found = 0;
    for (const char c : text)
        found |= kMarkerOfByte[static_cast<unsigned char>(c)];
    return found;
}

// The sub-steps before the logarithms; their outputs are kept so that the mark of a
// malformed logarithm can be traced back through them to the entry's own bytes.
class EntryRewriter {
  public:
    EntryRewriter(TextView entry, const VariableStore& store, double ans)
        : entry_(entry), store_(store), ans_(ans) {}

    // `markers` are those of the entry.
    RewrittenEntry run(unsigned markers) {
        TextView current = entry_;
        for (std::size_t s = 0; s < kEarlySteps; ++s) {
            if ((markers & kEarlyStepMarkers[s]) == 0) continue;
            RewritingOutput out(kMaxWorkingText, nullptr);
            runStep(s, current, out);
            if (out.full()) return refused();
            stages_[s] = out.take();
            current = *stages_[s];
            markers = markersIn(current);
        }
        LogarithmExpansion logs = (markers & kLetterL) != 0
                                      ? expandLogarithms(current, kMaxWorkingText)
                                      : LogarithmExpansion{Text(current), std::nullopt, false};
        if (logs.full) return refused();
        if (logs.malformedAt) return {{}, markOf(*logs.malformedAt, current.size()), false};
        Text working = std::move(logs.text);
        if ((markers & kLetterE) && (markers & (kPlus | kMinus))) {
            if (!expandExponentForms(working)) return refused();
            markers = markersIn(working);
        }
        if (markers & (kLetterE | kPiLead)) {
            RewritingOutput out(kMaxWorkingText, nullptr);
            substituteConstants(working, out);
            if (out.full()) return refused();
            working = out.take();
        }
        return {std::move(working), std::nullopt, false};
    }

  private:
    static RewrittenEntry refused() { return {{}, std::nullopt, true}; }

    // The exponent forms with "+", then those with "-"; false when the entry is refused.
    static bool expandExponentForms(Text& working) {
        for (const char sign : {'+', '-'}) {
            // Without "e" before the sign the pass finds no form and copies the text.
            if (working.find(sign == '+' ? "e+" : "e-") == Text::npos) continue;
            RewritingOutput out(kMaxWorkingText, nullptr);
            if (!expandExponents(working, sign, out) || out.full()) return false;
            working = out.take();
        }
        return true;
    }

    static constexpr std::size_t kEarlySteps = 3;  // variables, typed forms, ANS
    static constexpr unsigned kEarlyStepMarkers[kEarlySteps] = {kUnderscore, kWideOrBlank,
                                                                kCapitalA};

    void runStep(std::size_t step, TextView in, RewritingOutput& out) const {
        switch (step) {
            case 0:
                substituteVariables(in, store_, out);
                break;
            case 1:
                foldTypedForms(in, out);
                break;
            default:
                substituteAnswer(in, ans_, out);
                break;
        }
    }
    TextView inputOf(std::size_t step) const {
        for (std::size_t s = step; s > 0; --s) {
            if (stages_[s - 1]) return *stages_[s - 1];
        }
        return entry_;
    }
    // The entry's bytes [begin, end) that the early steps turned into the working bytes
    // [first, last]: each applied step is run again, probing where its output's first and
    // last bytes came from.
    std::pair<std::size_t, std::size_t> traceBack(std::size_t first, std::size_t last) const {
        std::size_t begin = first, end = last + 1;
        for (std::size_t s = kEarlySteps; s > 0; --s) {
            if (!stages_[s - 1]) continue;
            OffsetProbe from{begin}, to{end - 1};
            RewritingOutput a(TextView::npos, &from), b(TextView::npos, &to);
            runStep(s - 1, inputOf(s - 1), a);
            runStep(s - 1, inputOf(s - 1), b);
            if (from.found && to.found) std::tie(begin, end) = std::pair(from.begin, to.end);
        }
        return {begin, end};
    }
    // The entry's own "log(" for the "log" at `at` of the working text: its four bytes as
    // typed, whatever the sub-steps before did to the length of the text.
    EntrySelection markOf(std::size_t at, std::size_t workingSize) const {
        const auto [begin, end] = traceBack(at, std::min(at + 3, workingSize - 1));
        const std::size_t clipped = std::min(end, entry_.size());
        return {static_cast<int>(begin), static_cast<int>(clipped - begin)};
    }

    TextView entry_;
    const VariableStore& store_;
    double ans_;
    std::array<std::optional<Text>, kEarlySteps> stages_;
};

}  // namespace

RewrittenEntry rewriteEntry(TextView entry, const VariableStore& store, double ans) {
    if (entry.size() > kMaxWorkingText) return {{}, std::nullopt, true};
    const unsigned markers = markersIn(entry);
    // Most entries hold no marker of any sub-step (signs alone start none): they are the
    // working text as they are.
    if ((markers & ~(kPlus | kMinus)) == 0) return {Text(entry), std::nullopt, false};
    return EntryRewriter(entry, store, ans).run(markers);
}

}  // namespace qalcor

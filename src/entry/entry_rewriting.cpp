#include "entry/entry_rewriting.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/no_inline.h"
#include "engine/small_vector.h"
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

// A value stands in the text as the double it is, not as the 13 digits shown: after 1/3,
// ANS*3 is 1.
void appendBracketed(Text& out, double value) {
    out += '(';
    out += exactNumberText(value);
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

// The live variables, so that a reference takes the longest live name that follows "var_"
// (the earliest slot where names repeat). A few short names are compared in turn; others
// go into a hash, found through the lengths of the names that start with the reference's
// first byte, longest first. The few names compare at most kFewBytes a reference; every
// byte hashed counts toward one budget for the entry's references: many long names alike
// in their first bytes, referred to a million times, took half a minute a keystroke, and
// now show "Error" within some tens of milliseconds.
class VariableIndex {
  public:
    explicit VariableIndex(const VariableStore& store) {
        std::size_t bytes = 0;
        for (int slot = 1; slot <= store.count(); ++slot) {
            const VariableRecord* record = store.recordAt(slot);
            if (record == nullptr || !record->isLive() || record->name.empty()) continue;
            live_.emplace_back(record->name, record->value);
            bytes += record->name.size();
        }
        if (live_.size() <= kFewNames && bytes <= kFewBytes) return;
        lengthsByFirst_.resize(256);
        for (const auto& [name, value] : live_) {
            if (byName_.emplace(name, value).second) {
                lengthsByFirst_[static_cast<unsigned char>(name[0])].push_back(name.size());
            }
        }
        for (std::vector<std::size_t>& lengths : lengthsByFirst_) {
            std::sort(lengths.begin(), lengths.end(), std::greater<>());
            lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
        }
    }

    // A name's length and value; length 0 for none.
    using Match = std::pair<std::size_t, double>;

    // The longest live name at `at`, and nullopt once the references' budget is spent.
    std::optional<Match> longestAt(TextView text, std::size_t at) {
        const TextView rest = text.substr(at);
        if (rest.empty()) return Match{0, 0.0};
        if (byName_.empty()) {
            Match best{0, 0.0};
            for (const auto& [name, value] : live_) {
                if (name.size() > best.first && rest.starts_with(name)) best = {name.size(), value};
            }
            return best;
        }
        for (const std::size_t length : lengthsByFirst_[static_cast<unsigned char>(rest[0])]) {
            if (length > rest.size()) continue;
            if (!spend(length + kLookup)) return std::nullopt;
            const auto it = byName_.find(rest.substr(0, length));
            if (it != byName_.end()) return Match{length, it->second};
        }
        return Match{0, 0.0};
    }

  private:
    // Up to this many names of this many bytes in all, comparing each costs less than a
    // hash, and at most kFewBytes a reference.
    static constexpr std::size_t kFewNames = 16;
    static constexpr std::size_t kFewBytes = 64;
    // Bytes hashed for the references of one entry, a look-up counted as kLookup more:
    // some tens of milliseconds.
    static constexpr std::size_t kBudget = std::size_t{1} << 25;
    static constexpr std::size_t kLookup = 16;
    bool spend(std::size_t bytes) {
        spent_ += bytes;
        return spent_ <= kBudget;
    }
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(TextView name) const { return std::hash<TextView>{}(name); }
    };
    std::vector<std::pair<TextView, double>> live_;
    std::unordered_map<TextView, double, NameHash, std::equal_to<>> byName_;
    std::vector<std::vector<std::size_t>> lengthsByFirst_;  // by first byte, on the hash path
    std::size_t spent_ = 0;
};

void substituteVariables(TextView in, const VariableStore& store, RewritingOutput& out) {
    VariableIndex index(store);
    constexpr TextView kMarker{"var_"};
    rewriteCharacters(in, out, [&](std::size_t at, Text& scratch) -> std::size_t {
        if (in[at] != kMarker[0] || in.compare(at, kMarker.size(), kMarker) != 0) return 0;
        const auto found = index.longestAt(in, at + kMarker.size());
        if (!found) {
            out.refuse();
            return kStopScan;
        }
        const auto [length, value] = *found;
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

// The output of the exponent forms, written through a pointer: an append to a Text costs
// several times the byte it writes, and most entries are a few bytes long.
class ExponentOutput {
  public:
    std::size_t size() const { return size_; }
    // Room for `count` more bytes, written from the pointer returned and committed by end().
    char* room(std::size_t count) {
        bytes_.resize(size_ + count);
        return bytes_.data() + size_;
    }
    void end(const char* to) { size_ = static_cast<std::size_t>(to - bytes_.data()); }
    void append(TextView stretch) {
        char* to = room(stretch.size());
        for (const char c : stretch)
            *to++ = c;
        end(to);
    }
    TextView view() const { return {bytes_.data(), size_}; }

  private:
    engine::SmallVector<char, 256> bytes_;
    std::size_t size_ = 0;
};

// A run of digits and points, and what follows it when that is an exponent form: "e", a
// sign and at least one digit.
struct ExponentForm {
    std::size_t at = 0;           // the run's first byte
    std::size_t mantissaEnd = 0;  // one past the run
    std::size_t points = 0;
    char sign = 0;         // 0 when the run is no mantissa or no exponent follows
    std::size_t stop = 0;  // one past the exponent's digits
    int exponent = 0;      // past kMaxWrittenExponent it is not read further
};

ExponentForm exponentFormAt(TextView in, std::size_t at) {
    const std::size_t n = in.size();
    std::size_t e = at;
    std::size_t points = 0;
    for (; e < n && isLiteralByte(in[e]); ++e)
        points += in[e] == '.' ? 1 : 0;
    ExponentForm form{at, e, points};
    const bool digit = e - at > points;
    if (!digit || e + 2 >= n || in[e] != 'e' || !isDigit(in[e + 2])) return form;
    if (in[e + 1] != '+' && in[e + 1] != '-') return form;
    form.sign = in[e + 1];
    // The exponent, or kMaxWrittenExponent + 1 for any larger one.
    std::size_t stop = e + 2;
    int exponent = 0;
    for (; stop < n && isDigit(in[stop]); ++stop)
        exponent = std::min(exponent * 10 + (in[stop] - '0'), kMaxWrittenExponent + 1);
    form.stop = stop;
    form.exponent = exponent;
    return form;
}

// `count` zeros at `to`, which has room for count + 7 bytes and at least 8: eight at a
// store, the first outside the loop, which the compiler would make a call to memset.
char* writeZeros(char* to, long count) {
    constexpr std::uint64_t kZeros = 0x3030303030303030;  // "00000000"
    std::memcpy(to, &kZeros, sizeof kZeros);
    for (long done = 8; done < count; done += 8)
        std::memcpy(to + done, &kZeros, sizeof kZeros);
    return to + std::max(count, 0L);
}

// The mantissa's digits with the point moved `shift` places (right for a positive shift):
// one plain literal, which the engine reads to the nearest double, where a product of the
// mantissa and a power of ten would round twice. Written at `to`, which has room for
// mantissa.size() + 9 + |shift| bytes; returns one past the last byte written. The
// mantissa has at most one point, and `point` tells whether it has one.
char* writeShiftedLiteral(char* to, TextView mantissa, bool point, long shift) {
    const std::size_t pointAt = point ? mantissa.find('.') : mantissa.size();
    // Digit i of the mantissa, the point left out.
    const auto writeDigits = [&](std::size_t from, std::size_t until) {
        for (std::size_t i = from; i < until; ++i)
            *to++ = mantissa[i < pointAt ? i : i + 1];
    };
    const std::size_t digits = mantissa.size() - (point ? 1 : 0);
    const long size = static_cast<long>(digits);
    const long at = static_cast<long>(pointAt) + shift;
    if (at >= size) {
        writeDigits(0, digits);
        to = writeZeros(to, at - size);
    } else if (at <= 0) {
        *to++ = '0';
        *to++ = '.';
        to = writeZeros(to, -at);
        writeDigits(0, digits);
    } else {
        writeDigits(0, static_cast<std::size_t>(at));
        *to++ = '.';
        writeDigits(static_cast<std::size_t>(at), digits);
    }
    return to;
}

// Writes the form as the one bracketed number it stands for. False when its exponent
// exceeds kMaxWrittenExponent or the mantissa is no number.
bool writeExponentForm(ExponentOutput& out, TextView in, const ExponentForm& form) {
    if (form.exponent > kMaxWrittenExponent || form.points > 1) return false;
    const TextView mantissa(in.data() + form.at, form.mantissaEnd - form.at);
    char* to = out.room(mantissa.size() + 11 + static_cast<std::size_t>(form.exponent));
    *to++ = '(';
    const long shift = form.sign == '+' ? form.exponent : -form.exponent;
    to = writeShiftedLiteral(to, mantissa, form.points == 1, shift);
    *to++ = ')';
    out.end(to);
    return true;
}

// Whether the run at `at`, which starts with a digit, is the mantissa of a form with "+":
// exponentFormAt(in, at).sign == '+' without reading the exponent, on the path of every
// form with "-".
bool plusFormAt(TextView in, std::size_t at) {
    std::size_t e = at;
    while (e < in.size() && isLiteralByte(in[e]))
        ++e;
    return e + 2 < in.size() && in[e] == 'e' && in[e + 1] == '+' && isDigit(in[e + 2]);
}

// Appends `in` with its exponent forms rewritten as the numbers they write. A form is a
// mantissa (a run of digits and points with at least one digit, starting the run) directly
// followed by "e", the sign and at least one digit. The forms with "+" are written first,
// then those with "-" in what that leaves, which differs where forms overlap: "1e-2e+3" is
// "1e-(2000)", and "1e+2.5e-3" is "(100)(0.005)" since a run starts after the ")" of a
// written form. One scan finds both: a "-" form stays when its exponent is the mantissa of
// a "+" form, and after a "+" form only a "-" form may start. False when an exponent
// exceeds kMaxWrittenExponent, a mantissa is no number, or the text with the "+" forms
// alone or with both outgrows kMaxWorkingText. `letterE` tells whether an "e" that starts a
// character is left.
bool expandExponentForms(TextView in, ExponentOutput& out, bool& letterE) {
    std::size_t plusGrowth = 0;  // what the "+" forms written added, less what they took
    std::size_t plusTaken = 0;
    std::size_t copied = 0;
    std::size_t at = 0;
    bool afterPlusForm = false;
    while (at < in.size()) {
        if (!isLiteralByte(in[at])) {
            letterE = letterE || in[at] == 'e';
            at = nextCharacter(in, at);
            afterPlusForm = false;
            continue;
        }
        if (at > 0 && !afterPlusForm && isLiteralByte(in[at - 1])) {
            ++at;  // only a run's first byte starts a mantissa
            continue;
        }
        const ExponentForm form = exponentFormAt(in, at);
        const bool plus = form.sign == '+' && !afterPlusForm;
        afterPlusForm = false;
        if (!plus && (form.sign != '-' || plusFormAt(in, form.mantissaEnd + 2))) {
            at = form.mantissaEnd;  // no later byte of the run starts a mantissa
            continue;
        }
        out.append(TextView(in.data() + copied, at - copied));
        const std::size_t written = out.size();
        if (!writeExponentForm(out, in, form)) return false;
        if (plus) {
            plusGrowth += out.size() - written;
            plusTaken += form.stop - at;
            afterPlusForm = true;
        }
        at = copied = form.stop;
        if (out.size() > kMaxWorkingText) return false;
    }
    out.append(TextView(in.data() + copied, in.size() - copied));
    return in.size() + plusGrowth - plusTaken <= kMaxWorkingText && out.size() <= kMaxWorkingText;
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
    // Four bytes a step into two accumulators: the look-ups do not wait on one another.
    unsigned found = 0, more = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
    for (; i + 4 <= text.size(); i += 4) {
        found |= kMarkerOfByte[bytes[i]] | kMarkerOfByte[bytes[i + 1]];
        more |= kMarkerOfByte[bytes[i + 2]] | kMarkerOfByte[bytes[i + 3]];
    }
    for (; i < text.size(); ++i)
        found |= kMarkerOfByte[bytes[i]];
    return found | more;
}

// The exponent forms, then pi and e, of the working text `working`, which is `owner`'s
// bytes or outlives the call; `markers` are those of the working text. Each sub-step reads
// the previous one's output in place: the result is copied once.
RewrittenEntry expandNumbers(TextView working, WorkingText&& owner, unsigned markers) {
    ExponentOutput expanded;
    if ((markers & kLetterE) && (markers & (kPlus | kMinus))) {
        bool letterE = false;
        if (!expandExponentForms(working, expanded, letterE)) return {{}, std::nullopt, true};
        working = expanded.view();
        // The forms took their "e"; pi has no byte in common with them.
        if (!letterE) markers &= ~kLetterE;
    }
    if (markers & (kLetterE | kPiLead)) {
        RewritingOutput out(kMaxWorkingText, nullptr);
        substituteConstants(working, out);
        if (out.full()) return {{}, std::nullopt, true};
        return {WorkingText(out.take()), std::nullopt, false};
    }
    if (working.data() == owner.view().data()) return {std::move(owner), std::nullopt, false};
    return {WorkingText(working), std::nullopt, false};
}

// The logarithms, then the numbers, of the working text `current` whose markers are
// `markers`; `markOf(at, size)` gives the entry's own bytes for a malformed "log" at `at`.
template <typename MarkOf>
RewrittenEntry expandLogarithmsAndNumbers(TextView current, unsigned markers, MarkOf markOf) {
    WorkingText logarithms;
    TextView working = current;
    if (markers & kLetterL) {
        LogarithmExpansion logs = expandLogarithms(current, kMaxWorkingText);
        if (logs.full) return {{}, std::nullopt, true};
        if (logs.malformedAt) return {{}, markOf(*logs.malformedAt, current.size()), false};
        // Without "e" or pi nothing is left to do.
        if ((markers & (kLetterE | kPiLead)) == 0)
            return {std::move(logs.text), std::nullopt, false};
        logarithms = std::move(logs.text);
        working = logarithms.view();
    }
    return expandNumbers(working, std::move(logarithms), markers);
}

// The last byte of the mark of the "log" at `at` of a text of `size` bytes: its "(", or the
// text's last byte.
std::size_t lastByteOfLogMark(std::size_t at, std::size_t size) {
    return std::min(at + 3, size - 1);
}

// The mark of the entry's "log" at `at`, where no sub-step changed the text.
EntrySelection markOfLog(std::size_t at, std::size_t size) {
    return {static_cast<int>(at), static_cast<int>(lastByteOfLogMark(at, size) + 1 - at)};
}

// The sub-steps before the logarithms; their outputs are kept so that the mark of a
// malformed logarithm can be traced back through them to the entry's own bytes.
class EntryRewriter {
  public:
    EntryRewriter(TextView entry, const VariableStore& store, double ans)
        : entry_(entry), store_(store), ans_(ans) {}

    // `markers` are those of the entry.
    // Out of line: inlined, it slowed the common paths of rewriteEntry by about 17
    // instructions an entry.
    QALCOR_NOINLINE RewrittenEntry run(unsigned markers) {
        TextView current = entry_;
        bool answered = false;
        for (std::size_t s = 0; s < kEarlySteps; ++s) {
            if ((markers & kEarlyStepMarkers[s]) == 0) continue;
            RewritingOutput out(kMaxWorkingText, nullptr);
            runStep(s, current, out);
            if (out.full()) return refused();
            stages_[s] = out.take();
            answered = answered || (s == kAnswerStep && *stages_[s] != current);
            current = *stages_[s];
            markers = markersIn(current);
        }
        RewrittenEntry rewritten = expandLogarithmsAndNumbers(
            current, markers,
            [this](std::size_t at, std::size_t size) { return markOf(at, size); });
        rewritten.refersToAnswer = answered;
        return rewritten;
    }

  private:
    static RewrittenEntry refused() { return {{}, std::nullopt, true}; }

    static constexpr std::size_t kEarlySteps = 3;  // variables, typed forms, ANS
    static constexpr std::size_t kAnswerStep = 2;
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
            case kAnswerStep:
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
        const auto [begin, end] = traceBack(at, lastByteOfLogMark(at, workingSize));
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
    if ((markers & ~(kPlus | kMinus)) == 0) return {WorkingText(entry), std::nullopt, false};
    // Nor do most entries with numbers in exponent form need the earlier sub-steps.
    if ((markers & ~(kPlus | kMinus | kLetterE)) == 0) return expandNumbers(entry, {}, markers);
    // Nor, most often, those with logarithms.
    if ((markers & (kUnderscore | kWideOrBlank | kCapitalA)) == 0) {
        return expandLogarithmsAndNumbers(entry, markers, markOfLog);
    }
    return EntryRewriter(entry, store, ans).run(markers);
}

}  // namespace qalcor

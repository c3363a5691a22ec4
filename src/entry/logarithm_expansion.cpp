#include "entry/logarithm_expansion.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/small_vector.h"
#include "entry/rewriting_output.h"

namespace qalcor {

namespace {

constexpr std::size_t kNone = TextView::npos;

// "log(x,y)" becomes kOpening y kBetween x kClosing: kGrowth bytes more than the "log(",
// "," and ")" it replaces.
constexpr TextView kOpening{"(log("};
constexpr TextView kBetween{")/log("};
constexpr TextView kClosing{"))"};
constexpr std::size_t kGrowth = kOpening.size() + kBetween.size() + kClosing.size() - 6;

bool isLogAt(TextView text, std::size_t at, std::size_t end) {
    return at + 3 <= end && text[at] == 'l' && text[at + 1] == 'o' && text[at + 2] == 'g';
}

// What the scan for argument lists looks at in a byte; the rest is copied as it is.
enum class ByteRole : unsigned char { Plain, LetterL, Opener, Closer, Comma, Lead };

constexpr auto kByteRole = [] {
    std::array<ByteRole, 256> roles{};
    for (std::size_t b = 0x80; b < 256; ++b) {
        if (isLeadByte(static_cast<unsigned char>(b))) roles[b] = ByteRole::Lead;
    }
    roles['l'] = ByteRole::LetterL;
    roles['('] = roles['['] = roles['{'] = ByteRole::Opener;
    roles[')'] = roles[']'] = roles['}'] = ByteRole::Closer;
    roles[','] = ByteRole::Comma;
    return roles;
}();

// The bracket after a "log": where it closes and its first two commas at its own depth.
struct ArgumentList {
    std::size_t open = kNone;
    std::size_t close = kNone;
    bool closedByRound = false;
    std::size_t comma1 = kNone;
    std::size_t comma2 = kNone;
};

// Inline room for the logarithms and brackets of ordinary entries: no allocation.
using ArgumentLists = engine::SmallVector<ArgumentList, 8>;
using Offsets = engine::SmallVector<std::size_t, 8>;

// Every "log" that starts a character, and the argument lists of every "log(", in text
// order, found in one pass with a stack of open brackets, so nested logarithms cost no
// second scan.
class LogarithmScan {
  public:
    LogarithmScan(Offsets& logs, ArgumentLists& lists) : logs_(logs), lists_(lists) {}

    void run(TextView text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            const ByteRole role = kByteRole[static_cast<unsigned char>(c)];
            if (role == ByteRole::Plain) continue;  // most bytes: one look-up
            switch (role) {
                case ByteRole::Plain:
                    break;
                case ByteRole::Lead:
                    i += i + 1 < text.size() ? 1 : 0;  // its trail byte is never read as ASCII
                    break;
                case ByteRole::LetterL:
                    if (isLogAt(text, i, text.size())) logs_.push_back(i);
                    break;
                case ByteRole::Opener:
                    opener(c, i);
                    break;
                case ByteRole::Closer:
                    closer(c, i);
                    break;
                case ByteRole::Comma:
                    comma(i);
                    break;
            }
        }
    }

  private:
    void opener(char c, std::size_t i) {
        const bool afterLog = c == '(' && !logs_.empty() && logs_.back() + 3 == i;
        open_.push_back(afterLog ? static_cast<std::ptrdiff_t>(lists_.size()) : -1);
        if (afterLog) lists_.push_back(ArgumentList{i});
    }
    void closer(char c, std::size_t i) {
        if (open_.empty()) return;
        if (open_.back() >= 0) {
            ArgumentList& list = lists_[static_cast<std::size_t>(open_.back())];
            list.close = i;
            list.closedByRound = c == ')';
        }
        open_.pop_back();
    }
    void comma(std::size_t i) {
        if (open_.empty() || open_.back() < 0) return;
        ArgumentList& list = lists_[static_cast<std::size_t>(open_.back())];
        if (list.comma1 == kNone) {
            list.comma1 = i;
        } else if (list.comma2 == kNone) {
            list.comma2 = i;
        }
    }

    Offsets& logs_;
    ArgumentLists& lists_;
    engine::SmallVector<std::ptrdiff_t, 32> open_;  // index into lists, or -1 for another bracket
};

// What follows a range once it is rewritten: nothing, or the rest of a logarithm's form.
enum class Suffix : unsigned char { None, AfterSecond, AfterFirst };

// A range of the input still to rewrite, and what to write after it.
struct Piece {
    std::size_t begin = 0;
    std::size_t end = 0;
    Suffix suffix = Suffix::None;
};

using Pieces = engine::SmallVector<Piece, 32>;

class Expander {
  public:
    Expander(TextView text, std::size_t limit) : text_(text), limit_(limit) {}

    LogarithmExpansion run() {
        LogarithmScan(logs_, lists_).run(text_);
        if (logs_.empty()) return {WorkingText(text_), std::nullopt, false};
        if (std::optional<LogarithmExpansion> flat = expandSideBySide()) return std::move(*flat);
        // Each logarithm writes kGrowth bytes more than it reads, or fewer where members are
        // dropped, so the output fits this bound and is written without checks.
        out_.resize(text_.size() + kGrowth * lists_.size());
        // An explicit stack instead of recursion: nesting depth is the user's to choose.
        Pieces pending;
        pending.push_back({0, text_.size(), Suffix::None});
        while (!pending.empty()) {
            const Piece piece = pending.back();
            pending.pop_back();
            if (!rewriteRange(piece, pending)) return {{}, malformedAt_, false};
            if (size_ > limit_) return {{}, std::nullopt, true};
        }
        return {WorkingText(TextView(out_.data(), size_)), std::nullopt, false};
    }

  private:
    // Most entries hold well-formed logarithms side by side, none inside another's
    // brackets: each is rewritten in place, in one pass over the text. Nullopt for others.
    std::optional<LogarithmExpansion> expandSideBySide() const {
        if (lists_.size() != logs_.size()) return std::nullopt;  // a "log" without "("
        std::size_t size = text_.size();
        for (std::size_t i = 0; i < lists_.size(); ++i) {
            const ArgumentList& list = lists_[i];
            if (list.open != logs_[i] + 3 || !wellFormed(list)) return std::nullopt;
            if (i + 1 < logs_.size() && logs_[i + 1] < list.close) return std::nullopt;
            size = size + kGrowth - (list.close - secondEnd(list));  // dropped members go
        }
        if (size > limit_) return LogarithmExpansion{{}, std::nullopt, true};
        LogarithmExpansion expansion;
        char* to = expansion.text.prepare(size);
        // Members and the bytes between logarithms are mostly a few bytes: a call for each
        // cost more than the loop (the scan above reads every byte several times anyway).
        const auto copy = [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i)
                *to++ = text_[i];
        };
        const auto put = [&](TextView bytes) { to = std::copy(bytes.begin(), bytes.end(), to); };
        std::size_t copied = 0;
        for (std::size_t i = 0; i < lists_.size(); ++i) {
            const ArgumentList& list = lists_[i];
            copy(copied, logs_[i]);
            put(kOpening);
            copy(list.comma1 + 1, secondEnd(list));
            put(kBetween);
            copy(list.open + 1, list.comma1);
            put(kClosing);
            copied = list.close + 1;
        }
        copy(copied, text_.size());
        return expansion;
    }
    static std::size_t secondEnd(const ArgumentList& list) {
        return list.comma2 != kNone ? list.comma2 : list.close;
    }

    void write(const char* bytes, std::size_t count) {
        char* to = out_.data() + size_;
        if (count <= 8) {  // most runs are a few bytes: no call
            for (std::size_t i = 0; i < count; ++i)
                to[i] = bytes[i];
        } else {
            std::memcpy(to, bytes, count);
        }
        size_ += count;
    }
    void write(Suffix suffix) {
        if (suffix == Suffix::AfterSecond) write(kBetween.data(), kBetween.size());
        if (suffix == Suffix::AfterFirst) write(kClosing.data(), kClosing.size());
    }

    // Copies the range up to its first logarithm and writes kOpening, then puts the
    // logarithm's second member, its first and the rest of the range onto `pending` (in the
    // reverse of that order), each with what follows it; false when the logarithm is
    // malformed.
    bool rewriteRange(const Piece& range, Pieces& pending) {
        // Ranges begin and end between characters, so their first "log" is one of the scan's.
        const std::size_t* log = std::lower_bound(logs_.begin(), logs_.end(), range.begin);
        const std::size_t i =
            log != logs_.end() && *log + 3 <= range.end ? *log : std::max(range.begin, range.end);
        write(text_.data() + range.begin, i - range.begin);
        if (i >= range.end) {
            write(range.suffix);
            return true;
        }
        const ArgumentList* list = argumentsAfter(i, range.end);
        if (list == nullptr) {
            malformedAt_ = i;
            return false;
        }
        pending.push_back({list->close + 1, range.end, range.suffix});
        pending.push_back({list->open + 1, list->comma1, Suffix::AfterFirst});
        pending.push_back({list->comma1 + 1, secondEnd(*list), Suffix::AfterSecond});
        write(kOpening.data(), kOpening.size());
        return true;
    }

    // The well-formed argument list of the "log" at `at`, or nullptr.
    const ArgumentList* argumentsAfter(std::size_t at, std::size_t end) const {
        const std::size_t open = at + 3;
        if (open >= end || text_[open] != '(') return nullptr;
        const auto it = std::lower_bound(
            lists_.begin(), lists_.end(), open,
            [](const ArgumentList& list, std::size_t offset) { return list.open < offset; });
        if (it == lists_.end() || it->open != open) return nullptr;
        return wellFormed(*it) ? &*it : nullptr;
    }
    // Closed by ")", with two members that are not empty.
    static bool wellFormed(const ArgumentList& list) {
        if (list.close == kNone || !list.closedByRound || list.comma1 == kNone) return false;
        return list.comma1 != list.open + 1 && secondEnd(list) != list.comma1 + 1;
    }

    TextView text_;
    std::size_t limit_;
    Offsets logs_;
    ArgumentLists lists_;
    engine::SmallVector<char, 256> out_;
    std::size_t size_ = 0;  // bytes written into out_
    std::size_t malformedAt_ = 0;
};

}  // namespace

LogarithmExpansion expandLogarithms(TextView text, std::size_t limit) {
    return Expander(text, limit).run();
}

}  // namespace qalcor

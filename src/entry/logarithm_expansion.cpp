#include "entry/logarithm_expansion.h"

#include <algorithm>
#include <vector>

#include "entry/rewriting_output.h"

namespace qalcor {

namespace {

constexpr std::size_t kNone = TextView::npos;

bool isLogAt(TextView text, std::size_t at, std::size_t end) {
    return at + 3 <= end && text.compare(at, 3, "log") == 0;
}
bool isOpener(char c) {
    return c == '(' || c == '[' || c == '{';
}
bool isCloser(char c) {
    return c == ')' || c == ']' || c == '}';
}

// The bracket after a "log": where it closes and its first two commas at its own depth.
struct ArgumentList {
    std::size_t open = kNone;
    std::size_t close = kNone;
    bool closedByRound = false;
    std::size_t comma1 = kNone;
    std::size_t comma2 = kNone;
};

// The argument lists of every "log(" in text order, found in one pass with a stack of
// open brackets, so nested logarithms cost no second scan.
std::vector<ArgumentList> argumentLists(TextView text) {
    std::vector<ArgumentList> lists;
    std::vector<std::ptrdiff_t> open;  // index into lists, or -1 for another bracket
    std::size_t lastLog = kNone;
    for (std::size_t i = 0; i < text.size(); i = nextCharacter(text, i)) {
        const char c = text[i];
        if (isLogAt(text, i, text.size())) lastLog = i;
        if (isOpener(c)) {
            const bool afterLog = c == '(' && lastLog != kNone && lastLog + 3 == i;
            open.push_back(afterLog ? static_cast<std::ptrdiff_t>(lists.size()) : -1);
            if (afterLog) lists.push_back({i});
        } else if (isCloser(c) && !open.empty()) {
            if (open.back() >= 0) {
                ArgumentList& list = lists[static_cast<std::size_t>(open.back())];
                list.close = i;
                list.closedByRound = c == ')';
            }
            open.pop_back();
        } else if (c == ',' && !open.empty() && open.back() >= 0) {
            ArgumentList& list = lists[static_cast<std::size_t>(open.back())];
            if (list.comma1 == kNone) {
                list.comma1 = i;
            } else if (list.comma2 == kNone) {
                list.comma2 = i;
            }
        }
    }
    return lists;
}

// A range of the input still to rewrite, or a fixed text to write.
struct Piece {
    std::size_t begin = 0;
    std::size_t end = 0;
    TextView fixed;
};

class Expander {
  public:
    Expander(TextView text, std::size_t limit)
        : text_(text), lists_(argumentLists(text)), out_(limit, nullptr) {}

    LogarithmExpansion run() {
        // An explicit stack instead of recursion: nesting depth is the user's to choose.
        std::vector<Piece> pending{{0, text_.size(), {}}};
        while (!pending.empty()) {
            const Piece piece = pending.back();
            pending.pop_back();
            if (!piece.fixed.empty()) {
                out_.put(piece.fixed, 0, 0);
            } else if (!rewriteRange(piece, pending)) {
                return {{}, malformedAt_, false};
            }
            if (out_.full()) return {{}, std::nullopt, true};
        }
        return {out_.take(), std::nullopt, false};
    }

  private:
    // Copies the range up to its first logarithm, whose parts go onto `pending` in the
    // reverse of their order; false when that logarithm is malformed.
    bool rewriteRange(const Piece& range, std::vector<Piece>& pending) {
        for (std::size_t i = range.begin; i < range.end;) {
            if (!isLogAt(text_, i, range.end)) {
                const std::size_t next = nextCharacter(text_, i);
                out_.copy(text_, i, next);
                i = next;
                continue;
            }
            const ArgumentList* list = argumentsAfter(i, range.end);
            if (list == nullptr) {
                malformedAt_ = i;
                return false;
            }
            const std::size_t secondEnd = list->comma2 != kNone ? list->comma2 : list->close;
            pending.push_back({list->close + 1, range.end, {}});
            pending.push_back({0, 0, "))"});
            pending.push_back({list->open + 1, list->comma1, {}});
            pending.push_back({0, 0, ")/log("});
            pending.push_back({list->comma1 + 1, secondEnd, {}});
            out_.put("(log(", 0, 0);
            return true;
        }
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
        const ArgumentList& list = *it;
        if (list.close == kNone || !list.closedByRound || list.comma1 == kNone) return nullptr;
        const std::size_t secondEnd = list.comma2 != kNone ? list.comma2 : list.close;
        if (list.comma1 == open + 1 || secondEnd == list.comma1 + 1) return nullptr;
        return &list;
    }

    TextView text_;
    std::vector<ArgumentList> lists_;
    RewritingOutput out_;
    std::size_t malformedAt_ = 0;
};

}  // namespace

LogarithmExpansion expandLogarithms(TextView text, std::size_t limit) {
    return Expander(text, limit).run();
}

}  // namespace qalcor

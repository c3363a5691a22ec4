#pragma once
// The output of one rewriting sub-step, written in one pass and bounded by the working-text
// limit, with an optional probe that tells which input bytes produced a given output byte
// (the malformed-logarithm mark must fall on the entry's own bytes).
#include <cstddef>

#include "text/text_operations.h"

namespace qalcor {

// Asks a sub-step where output byte `output` came from; the answer is the input range
// [begin, end) that the sub-step copied or replaced to write it.
struct OffsetProbe {
    std::size_t output = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
    bool found = false;
};

class RewritingOutput {
  public:
    RewritingOutput(std::size_t limit, OffsetProbe* probe) : limit_(limit), probe_(probe) {}

    // Input bytes [begin, end) of `input`, unchanged.
    void copy(TextView input, std::size_t begin, std::size_t end) {
        if (probe_ != nullptr && covers(end - begin)) {
            const std::size_t at = begin + (probe_->output - text_.size());
            answer(at, at + 1);
        }
        text_.append(input.substr(begin, end - begin));
    }
    // `bytes` in place of the input bytes [begin, end).
    void put(TextView bytes, std::size_t begin, std::size_t end) {
        if (probe_ != nullptr && covers(bytes.size())) answer(begin, end);
        text_.append(bytes);
    }
    void put(char byte, std::size_t begin, std::size_t end) { put(TextView(&byte, 1), begin, end); }

    void reserve(std::size_t bytes) { text_.reserve(bytes); }
    std::size_t limit() const { return limit_; }
    // Past the limit the sub-step stops: the entry is refused whatever follows.
    bool full() const { return refused_ || text_.size() > limit_; }
    // Refuses the entry, as a text past the limit is: its work went past its bound.
    void refuse() { refused_ = true; }
    std::size_t size() const { return text_.size(); }
    Text take() { return std::move(text_); }

  private:
    bool covers(std::size_t count) const {
        return !probe_->found && probe_->output >= text_.size() &&
               probe_->output - text_.size() < count;
    }
    void answer(std::size_t begin, std::size_t end) {
        probe_->begin = begin;
        probe_->end = end;
        probe_->found = true;
    }

    Text text_;
    std::size_t limit_;
    OffsetProbe* probe_;
    bool refused_ = false;
};

// One past the GBK character that starts at `at`: double-byte characters are stepped over
// whole, so a trail byte that equals an ASCII byte is never read as one.
inline std::size_t nextCharacter(TextView text, std::size_t at) {
    const bool wide = isLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size();
    return at + (wide ? 2 : 1);
}

}  // namespace qalcor

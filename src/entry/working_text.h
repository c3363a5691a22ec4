#pragma once
// The text that the rewriting hands to the engine. Short texts, which nearly every entry
// is, stay inside the object, so that rewriting a typed entry allocates nothing; long ones
// are held in a Text, which is taken over without a copy where a sub-step built one.
#include <cstddef>
#include <cstring>
#include <utility>

#include "text/text_operations.h"

namespace qalcor {

class WorkingText {
  public:
    WorkingText() = default;
    explicit WorkingText(TextView text) {
        if (text.size() <= kShort) {
            std::memcpy(prepare(text.size()), text.data(), text.size());
        } else {
            long_.assign(text);  // no zeros written first
            short_ = false;
        }
    }
    explicit WorkingText(Text&& text) : long_(std::move(text)), short_(false) {}
    WorkingText(const WorkingText& other) : WorkingText(other.view()) {}
    WorkingText(WorkingText&& other) noexcept : size_(other.size_), short_(other.short_) {
        if (short_) {
            std::memcpy(bytes_, other.bytes_, size_);
        } else {
            long_ = std::move(other.long_);
        }
    }
    WorkingText& operator=(WorkingText other) noexcept {
        size_ = other.size_;
        short_ = other.short_;
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        long_ = std::move(other.long_);
        return *this;
    }
    ~WorkingText() = default;

    // Room for exactly `size` bytes, written by the caller from the pointer returned.
    char* prepare(std::size_t size) {
        if (size <= kShort) {
            short_ = true;
            size_ = size;
            return bytes_;
        }
        short_ = false;
        long_.resize(size);
        return long_.data();
    }

    TextView view() const { return short_ ? TextView(bytes_, size_) : TextView(long_); }
    std::size_t size() const { return short_ ? size_ : long_.size(); }
    bool empty() const { return size() == 0; }
    friend bool operator==(const WorkingText& a, TextView b) { return a.view() == b; }

  private:
    static constexpr std::size_t kShort = 120;
    char bytes_[kShort];
    std::size_t size_ = 0;
    Text long_;
    bool short_ = true;
};

}  // namespace qalcor

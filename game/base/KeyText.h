#pragma once
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace grove {

// A preference key put together from parts on the stack (in a string only when it is long):
// some keys are read many times a frame, and a new string for each read cost more than the read.
// The view it gives is good while the KeyText lives.
class KeyText {
  public:
    KeyText() = default;
    KeyText(const KeyText&) = delete;
    KeyText& operator=(const KeyText&) = delete;

    KeyText& Add(std::string_view part) {
        if (long_.empty() && size_ + part.size() <= sizeof short_) {
            std::copy(part.begin(), part.end(), short_ + size_);
            size_ += part.size();
        } else {
            if (long_.empty()) long_.assign(short_, size_);
            long_ += part;
        }
        return *this;
    }
    operator std::string_view() const { return long_.empty() ? std::string_view(short_, size_) : long_; }

  private:
    char short_[64];
    size_t size_ = 0;
    std::string long_;
};

}  // namespace grove

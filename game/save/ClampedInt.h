#pragma once
#include <algorithm>
#include <limits>

namespace grove {

// Stored counts are 32-bit; a result past the range stops at its end instead of wrapping.
inline int ClampToInt(long long v) {
    return static_cast<int>(
        std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline int AddClamped(int a, int b) {
    return ClampToInt(static_cast<long long>(a) + b);
}

}  // namespace grove

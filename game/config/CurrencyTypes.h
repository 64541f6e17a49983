#pragma once
#include <array>
#include <string_view>

#include "game/base/EnumInfo.h"

namespace grove {

// Big-number currencies; the member name is the preference key of the amount.
enum class LargeNumberType : int { Gold = 0 };

template <>
struct EnumInfo<LargeNumberType> {
    static constexpr std::array<std::string_view, 1> names = {"Gold"};
    static constexpr bool hasNone = false;
};

// Plain-count currencies, stored under "Currency_" + the member name.
enum class MoneyType : int { Diamond = 0 };

template <>
struct EnumInfo<MoneyType> {
    static constexpr std::array<std::string_view, 1> names = {"Diamond"};
    static constexpr bool hasNone = false;
};

}  // namespace grove

#pragma once
#include <string>

#include "game/save/Scientific.h"

namespace grove {

// The texts the upgrade screens share: a level and a price, red when the gold falls short.
struct UpgradeText {
    static constexpr const char* kShortFormat = "<color=#FF0000>{0}</color>";
    static std::string Level(int level);
    static std::string Price(const Scientific& price, bool affordable);
};

}  // namespace grove

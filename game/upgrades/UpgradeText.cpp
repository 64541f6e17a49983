/*
 * Builds the shared texts: level 7 becomes "Lv.7", and a price that cannot be paid is set into
 * kShortFormat's red tags.
 */
#include "game/upgrades/UpgradeText.h"

#include "game/config/SKUtilsText.h"
#include "game/save/LargeNumberController.h"

namespace grove {

std::string UpgradeText::Level(int level) {
    return "Lv." + std::to_string(level);
}

std::string UpgradeText::Price(const Scientific& price, bool affordable) {
    std::string plain = LargeNumberController::ToText(price);
    return affordable ? plain : SKUtils::Format(kShortFormat, plain);
}

}  // namespace grove

/*
 * Works out prices, gains and rewards from levels, qualities and a few constants. The functions
 * keep no state of their own; EquipGain reads its coefficients from the shared GameSetting.
 * EquipManager asks the two equipment price functions for the cost of one level step at a time and
 * adds the steps up itself.
 */
#include "game/rules/Equation.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Random.h"
#include "game/config/GameSetting.h"
#include "game/save/LargeNumberController.h"

namespace grove {

// Price of the step from level to level + 1, so going from 3 to 4 costs 300.
// EquipManager::SalvageGold holds the closed sum of these steps, so both must change together.
int Equation::UpgradeEquipNeedGold(EquipType, int level) {
    return level * 100;
}

// Also a price per step, 6 for going from 3 to 4; EquipManager::SalvageDrawing is its closed sum.
int Equation::UpgradeEquipNeedDrawing(EquipType, int level) {
    return level * 2;
}

Scientific Equation::UpgradeBranchNeedGold(std::string_view unit, int level) {
    return UpgradeBranchNeedGold(LargeNumberController::ToScientificCountForTemp(unit, false), level);
}

Scientific Equation::UpgradeBranchNeedGold(Scientific price, int level) {
    float factor = 150;
    switch (level) {
        case 1:
            return price;
        case 2:
            factor = 6;
            break;
        case 3:
            factor = 30;
            break;
        case 4:
            factor = 76;
            break;
        default:
            break;
    }
    LargeNumberController::MultiplyBalance(price, factor);
    return price;
}

float Equation::EquipGain(GainType gainType, int level, int quality) {
    const auto& coefficients = GameSetting::Instance().lis_QualityCoefficient;
    // An empty list would give the clamp below an upper bound of -1, under its lower bound of 0,
    // which std::clamp does not allow.
    if (coefficients.empty()) return 0;
    float coefficient =
        coefficients[static_cast<size_t>(std::clamp(quality, 0, static_cast<int>(coefficients.size()) - 1))];
    switch (gainType) {
        case GainType::CollectRange:
            return 0.2f * static_cast<float>(level) * coefficient;
        case GainType::HarvestRange:
        case GainType::Speed:
            return 0.1f * static_cast<float>(level) * coefficient;
        default:
            return 0;
    }
}

int Equation::OrderQuantity(int level) {
    return engine::Random::Range(level + 4, 3 * level + 6);
}

double Equation::TreasureChestGold(TaskPageType taskPageType, int level, int index) {
    // Levels up to 18 give no steps and so no gold. The 64-bit type keeps the products below from
    // overflowing int: a weekly chest with index 1 at level 20 gives 5000 x 2 x 2 = 20000.
    int64_t steps = std::max(level - 18, 0);
    switch (taskPageType) {
        case TaskPageType::TaskWeekies:
            return static_cast<double>(5000 * (int64_t{index} + 1) * steps);
        case TaskPageType::TaskDailies:
            return static_cast<double>(1000 * (int64_t{index} + 1) * steps);
        default:
            return 0;
    }
}

double Equation::TreasureChestGold(int level) {
    return static_cast<double>(std::max(level - 13, 0)) * 5000.0;
}

}  // namespace grove

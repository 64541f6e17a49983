/*
 * Adds up the bonuses of worn equipment for the world and passes its requests on to interface
 * hooks. Both sums walk the worn items through one helper and come out as zero when nothing
 * matches. The hooks are plain functions that may be empty, in which case the request has no
 * visual result.
 */
#include "game/world/WorldLinks.h"

#include "engine/core/Statics.h"
#include "game/config/EquipTemplate.h"
#include "game/config/GainTemplate.h"
#include "game/config/RarityEffectTemplate.h"
#include "game/rules/Equation.h"
#include "game/rules/EquipManager.h"

namespace grove {
namespace {

// Calls `visit` for each worn item.
template <class Visit>
void ForEachWorn(Visit&& visit) {
    // Without a manager nothing is visited, so the callers return their zero sums.
    EquipManager* equip = EquipManager::Instance();
    if (!equip) return;
    // Quantity serves as the number of slots, so real types must stay numbered from 0 below it.
    for (int i = 0; i < static_cast<int>(EquipType::Quantity); ++i) {
        EquipManager::Item d;
        if (!equip->GetUseingEquipItem(static_cast<EquipType>(i), d)) continue;
        if (const auto& temp = d->tempData()) visit(*d, *temp);
    }
}

}  // namespace

float WorldLinks::WornGain(GainType type) {
    float sum = 0;
    if (type == GainType::None) return sum;
    ForEachWorn([&](const EquipData& d, const EquipTemplate& temp) {
        if (temp.gainTemp && temp.gainTemp->gainType == type)
            sum += Equation::EquipGain(type, d.level, d.quality);
    });
    return sum;
}

glm::vec2 WorldLinks::WornRarity(RarityEffectType type) {
    glm::vec2 sum{0.0f};
    if (type == RarityEffectType::None) return sum;
    ForEachWorn([&](const EquipData& d, const EquipTemplate& temp) {
        const auto& effects = temp.lis_RarityEffectTemplate;
        // Quality is the number of effects switched on: with quality 2 and four effects, only
        // indexes 0 and 1 count.
        for (size_t k = 0; k < effects.size() && static_cast<int>(k) < d.quality; ++k)
            if (effects[k] && effects[k]->rarityEffectType == type)
                sum += glm::vec2(effects[k]->AddChance, effects[k]->AddEffect);
    });
    return sum;
}

int WorldLinks::EquipScreenUnlockLevel() {
    return EquipManager::UnlockLevel();
}

void WorldLinks::AddDrawing(EquipType type, int count, glm::vec3 uiPosition) {
    // The blueprint is recorded first, so it counts even when no flight hook is set.
    EquipManager::AddDrawing(type, count);
    if (onDrawingFlight) onDrawingFlight(uiPosition, count, type);
}

namespace {
std::function<void()>& UpgradeGuide() {
    static std::function<void()> start;
    // The static initialiser registers the reset once, on first use; the reset then empties the
    // stored function.
    static const bool registered = [] {
        engine::Statics::OnReset([] { start = nullptr; });
        return true;
    }();
    (void)registered;
    return start;
}
}  // namespace

void WorldLinks::StartUpgradeGuide() {
    if (UpgradeGuide()) UpgradeGuide()();
}

void WorldLinks::SetUpgradeGuide(std::function<void()> start) {
    UpgradeGuide() = std::move(start);
}

}  // namespace grove

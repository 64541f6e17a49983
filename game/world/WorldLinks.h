#pragma once
#include <glm/glm.hpp>

#include "game/config/TableEnums.h"

namespace grove {

// Where the world meets the equipment inventory, its screens and the material upgrades: one call
// per meeting point, so the world includes none of them.
class WorldLinks {
  public:
    // The summed gain of the worn items whose gain is `type`: zero, as nothing is worn.
    static float WornGain(GainType type);
    // The summed chance (x) and effect (y) of the worn items' switched-on rarity effects of `type`:
    // zero, as nothing is worn.
    static glm::vec2 WornRarity(RarityEffectType type);

    // The player level from which blueprints drop: the equipment button's unlock level.
    static int EquipScreenUnlockLevel();
    // A collected blueprint: the blueprint records, then the flight to the equipment button from
    // `uiPosition`.
    static void AddDrawing(EquipType type, int count, glm::vec3 uiPosition);
    // Points the tutorial hand at the main screen's upgrade button; there is none, so it does nothing.
    static void StartUpgradeGuide();

    // The player level at which the equipment button unlocks.
    static constexpr int kEquipUnlockLevel = 8;
};

}  // namespace grove

#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "game/config/TableEnums.h"

namespace grove {

// Where the world meets subsystems that are built later (the equipment inventory and its
// screens, the material upgrades). Each meeting point is one call here, so the
// issue that brings a subsystem changes one place.
class WorldLinks {
  public:
    // The summed gain of the worn items whose gain is `type`; nothing is worn before the
    // equipment inventory exists.
    static float WornGain(GainType type);
    // The summed chance (x) and effect (y) of the worn items' switched-on rarity effects of `type`.
    static glm::vec2 WornRarity(RarityEffectType type);

    // The player level from which blueprints drop: the equipment button's unlock level.
    static int EquipScreenUnlockLevel();
    // A collected blueprint: the blueprint records, then the flight to the equipment button from
    // `uiPosition`.
    static void AddDrawing(EquipType type, int count, glm::vec3 uiPosition);
    // The main screen's upgrade button points the tutorial hand at itself; the button registers
    // how (an empty function when it goes).
    static void StartUpgradeGuide();
    static void SetUpgradeGuide(std::function<void()> start);

    // The equipment button's unlock level until the button exists.
    static constexpr int kEquipUnlockLevel = 8;
};

}  // namespace grove

#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "game/config/TableEnums.h"

namespace grove {

// Where the world meets the equipment and the material upgrades. The world asks the inventory
// directly; the screens above the world register their hooks here.
class WorldLinks {
  public:
    // The summed gain of the worn items whose gain is `type`.
    static float WornGain(GainType type);
    // The summed chance (x) and effect (y) of the worn items' switched-on rarity effects of `type`.
    static glm::vec2 WornRarity(RarityEffectType type);

    // The player level from which blueprints drop: the equipment screen's unlock level.
    static int EquipScreenUnlockLevel();
    // A collected blueprint: the blueprint records, then the flight to the equipment button from
    // `uiPosition`.
    static void AddDrawing(EquipType type, int count, glm::vec3 uiPosition);
    // The main screen's upgrade button points the tutorial hand at itself; the button registers
    // how (an empty function when it goes).
    static void StartUpgradeGuide();
    static void SetUpgradeGuide(std::function<void()> start);

    // The flight of collected blueprints; the equipment button sets it while it exists.
    static inline std::function<void(glm::vec3, int, EquipType)> onDrawingFlight;
};

}  // namespace grove

#pragma once
#include "game/base/Singleton.h"

namespace grove {

// The equipment inventory, present from the start of the game scene. It holds no items.
class EquipManager : public Singleton<EquipManager> {
  public:
    ENGINE_CLONEABLE(EquipManager)
    // Debug hook: logs the inventory's error count.
    void LogErrorCount();
};

}  // namespace grove

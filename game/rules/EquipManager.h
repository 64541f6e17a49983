#pragma once
#include "game/base/Singleton.h"

namespace grove {

// The equipment inventory. It exists from the start of the game scene; items arrive with the
// equipment issue.
class EquipManager : public Singleton<EquipManager> {
  public:
    ENGINE_CLONEABLE(EquipManager)
    // Debug hook: logs the inventory's error count.
    void LogErrorCount();
};

}  // namespace grove

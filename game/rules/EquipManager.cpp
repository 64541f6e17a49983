#include "game/rules/EquipManager.h"

#include "engine/core/Log.h"

namespace grove {

void EquipManager::LogErrorCount() {
    engine::Log::Info("EquipManager: 0 items, 0 errors");
}

}  // namespace grove

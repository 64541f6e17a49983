#pragma once
#include <string_view>

#include "game/config/TableEnums.h"
#include "game/config/TaskTypes.h"
#include "game/save/Scientific.h"

namespace grove {

// The game's formulas. The constants are part of the balance (see assets/tables/README.md).
class Equation {
  public:
    static int UpgradeEquipNeedGold(EquipType equipType, int level);
    static int UpgradeEquipNeedDrawing(EquipType equipType, int level);
    // The digit text `unit` times 1, 6, 30, 76 for levels 1 to 4 and 150 for any other level.
    static Scientific UpgradeBranchNeedGold(std::string_view unit, int level);
    // The same for a unit already read.
    static Scientific UpgradeBranchNeedGold(Scientific unit, int level);
    // 0.2 x level x coefficient for CollectRange, 0.1 x for HarvestRange and Speed, else 0. A quality
    // outside the coefficient list uses its nearest end.
    static float EquipGain(GainType gainType, int level, int quality);
    // Units of one order line: drawn from level + 4 to 3 x level + 5.
    static int OrderQuantity(int level);
    // Chest gold of a task page, from level 19 on.
    static double TreasureChestGold(TaskPageType taskPageType, int level, int index);
    // Sign-in chest gold, from level 14 on.
    static double TreasureChestGold(int level);
};

}  // namespace grove

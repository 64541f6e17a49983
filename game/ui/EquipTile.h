#pragma once
#include <memory>

#include "game/base/CommonInheritTool.h"
#include "game/rules/EquipData.h"

namespace grove {

// The item tile as the reward panels see it; the equipment screens provide the tile itself.
class EquipTile : public CommonInheritTool {
  public:
    // Shows the item (and follows its changes when the tile is set to).
    virtual void LoadEquipData(std::shared_ptr<EquipData> d) = 0;

  protected:
    EquipTile() = default;
    EquipTile(const EquipTile&) = default;
};

}  // namespace grove

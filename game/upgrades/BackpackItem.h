#pragma once
#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace grove {

struct BranchTemplate;

// One carried material in the backpack: its icon and count.
class BackpackItem : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(BackpackItem)

    engine::Ref<engine::Image> img_icon;
    engine::Ref<engine::Text> tx_count;

    void SetBackpackData(const BranchTemplate& row);
    void RemapRefs(const engine::CloneMap& map) override;
};

}  // namespace grove

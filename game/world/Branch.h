#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "game/world/DropItem.h"

namespace engine {
class SpriteRenderer;
}

namespace grove {

struct BranchTemplate;

// A material drop; collected, it adds one unit to the carried stack.
class Branch : public DropItem {
  public:
    ENGINE_CLONEABLE(Branch)

    engine::Ref<engine::SpriteRenderer> sprite_Icon;

    const std::shared_ptr<BranchTemplate>& BranchTemp() const { return branchTemp; }
    // Also shows the material's icon.
    void SetBranchTemp(std::shared_ptr<BranchTemplate> temp);

    void Pickup() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    std::shared_ptr<BranchTemplate> branchTemp;
};

}  // namespace grove

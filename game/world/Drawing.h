#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "game/world/DropItem.h"

namespace engine {
class SpriteRenderer;
}

namespace grove {

struct DrawTemplate;

// A blueprint drop; collected, it adds `count` blueprints of its equipment kind.
class Drawing : public DropItem {
  public:
    ENGINE_CLONEABLE(Drawing)

    engine::Ref<engine::SpriteRenderer> sprite_Icon;
    int count = 1;

    const std::shared_ptr<DrawTemplate>& DrawTemp() const { return drawTemp; }
    // Also shows the blueprint's icon.
    void SetDrawTemp(std::shared_ptr<DrawTemplate> temp);

    void Pickup() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    std::shared_ptr<DrawTemplate> drawTemp;
};

}  // namespace grove

#pragma once
#include <cstdint>

#include "engine/physics/Collision.h"
#include "game/base/CommonInheritTool.h"
#include "game/base/Delegates.h"

namespace grove {

// Forwards the contacts of its object to listeners, for objects whose layer is in the mask.
class ColliderMessage : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(ColliderMessage)

    // One bit per engine layer (0..31).
    uint32_t layerMask = 0;
    ED_1Param<engine::Collision&> ED_CollisionEnter;
    ED_1Param<engine::Collider&> ED_TriggerEnter;

    static constexpr uint32_t LayerBit(int layer) { return 1u << (static_cast<unsigned>(layer) & 31u); }

    void OnCollisionEnter(engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace grove

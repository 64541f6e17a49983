#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A circle in the ground plane; the radius grows with the largest world scale axis.
class SphereCollider final : public Collider {
  public:
    ENGINE_CLONEABLE(SphereCollider)
    float radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        ShapeEdited();
    }
    GroundShape ComputeShape() const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine

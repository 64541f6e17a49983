#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis (0 x, 1 y, 2 z). Upright (y) it is a circle on the ground;
// lying along x or z it is a stadium.
class CapsuleCollider final : public Collider {
  public:
    ENGINE_CLONEABLE(CapsuleCollider)
    float radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        ShapeEdited();
    }
    float height() const { return height_; }
    void SetHeight(float height) {
        height_ = height;
        ShapeEdited();
    }
    int direction() const { return direction_; }
    void SetDirection(int axis) {
        direction_ = axis < 0 || axis > 2 ? 1 : axis;
        ShapeEdited();
    }
    GroundShape ComputeShape() const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

}  // namespace engine

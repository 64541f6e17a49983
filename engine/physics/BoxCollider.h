#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box; on the ground it is the rectangle of its x and z sides, turned with the transform.
class BoxCollider final : public Collider {
  public:
    ENGINE_CLONEABLE(BoxCollider)
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size) {
        size_ = size;
        ShapeEdited();
    }
    GroundShape ComputeShape() const override;

  private:
    glm::vec3 size_{1};
};

}  // namespace engine

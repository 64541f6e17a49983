#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// A moving body. A kinematic body goes where its transform is put; otherwise the physics step
// moves it by its velocity under gravity (in 3-D) and stops it on the ground.
class Rigidbody final : public Component {
  public:
    ENGINE_CLONEABLE(Rigidbody)
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    bool isKinematic() const { return isKinematic_; }
    // Making a body kinematic stops it.
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use) { useGravity_ = use; }
    const glm::vec3& velocity() const { return velocity_; }
    void SetVelocity(const glm::vec3& v) { velocity_ = v; }

  private:
    friend class Physics;
    friend class PhysicsWorld;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    glm::vec3 velocity_{0};
    int registryIndex_ = -1;  // place among the moving (non-kinematic) bodies
};

}  // namespace engine

/*
 * Keeps the physics world told of each body's creation, destruction and change of kinematic state.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/Physics.h"

namespace engine {

Rigidbody::Rigidbody() {
    Physics::Register(this);
}

Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      velocity_(other.velocity_) {
    // registryIndex_ is not copied, so the copy starts at -1 and does not claim the source's
    // place.
    if (!isKinematic_) Physics::Register(this);
}

Rigidbody::~Rigidbody() {
    Physics::Unregister(this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    bool was = isKinematic_;
    isKinematic_ = kinematic;
    if (kinematic) velocity_ = glm::vec3(0);
    if (was != kinematic) Physics::KinematicChanged(this);
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

class b2Body;

namespace engine {

class Rigidbody;

// A collider's outline in the ground plane (x, z) in world units, around its centre; `angle`
// (radians) turns it within the body, whose x axis follows the transform's right.
struct GroundShape {
    enum class Kind : uint8_t { Circle, Box, Capsule };
    Kind kind = Kind::Circle;
    float radius = 0;          // circle, capsule ends
    glm::vec2 halfExtents{0};  // box
    float halfLength = 0;      // capsule: centre to each end circle
    float angle = 0;
    bool operator==(const GroundShape&) const = default;
};

// A volume of the physics world. Every collider is a sensor in the ground plane: two that
// overlap raise OnTriggerEnter when either is a trigger, else OnCollisionEnter (there is no
// collision response). Only active and enabled colliders are in the world.
class Collider : public Behaviour {
  public:
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger) { isTrigger_ = trigger; }
    // Offset from the transform, in its local space.
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center) {
        center_ = center;
        ShapeEdited();
    }

    // The rigidbody on this object or the nearest parent, if any.
    Rigidbody* attachedRigidbody() const;
    glm::vec3 worldCenter() const;
    // The outline for the current size and world scale.
    virtual GroundShape ComputeShape() const = 0;
    // True while the collider has a body in the physics world (from the physics step after it
    // became active and enabled).
    bool inWorld() const { return body_ != nullptr; }

    ~Collider() override;

  protected:
    Collider();
    Collider(const Collider& other);
    void OnEnable() override;
    void OnDisable() override;
    // The largest absolute component of the world scale among the given axes.
    float ScaleOf(bool x, bool y, bool z) const;
    // Every setter of what the outline is made of calls it.
    void ShapeEdited() { ++shapeEdits_; }

  private:
    friend class Physics;
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    glm::vec3 center_{0};
    b2Body* body_ = nullptr;
    GroundShape built_;
    // Bumped when disabled, so a collider switched off and on between two steps still gets a
    // fresh body (and fresh enter events).
    uint32_t disables_ = 0;
    uint32_t bodyDisables_ = 0;
    int bodyLayer_ = -1;  // the layer the body's pairs were filtered for
    int registryIndex_ = -1;
    int awakeIndex_ = -1;  // place among the colliders the step syncs
    // What the body was last synced from: the transform's placement count and the shape edits.
    uint32_t shapeEdits_ = 0;
    uint32_t syncedEdits_ = 0;
    unsigned long long syncedPlacement_ = 0;
};

}  // namespace engine

/*
 * Keeps colliders known to Physics and computes their outlines in the ground plane. A collider is
 * registered from construction to destruction, while OnEnable adds it to the list that the physics
 * step syncs; that sync uses worldCenter and ComputeShape to place and build the body. Outlines
 * use absolute sizes and scales, so mirrored transforms give no negative extents.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

Collider::Collider() {
    Physics::Register(this);
}

// Copies only the settings: the body, list indices and sync counters start at their defaults,
// since those of the source describe its own registration.
Collider::Collider(const Collider& other)
    : Behaviour(other), isTrigger_(other.isTrigger_), center_(other.center_) {
    Physics::Register(this);
}

Collider::~Collider() {
    Physics::Unregister(this);
}

void Collider::OnEnable() {
    Physics::Wake(this);
}

void Collider::OnDisable() {
    // The body stays until the next sync, which destroys it.
    ++disables_;
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

glm::vec3 Collider::worldCenter() const {
    return transform() ? transform()->TransformPoint(center_) : center_;
}

float Collider::ScaleOf(bool x, bool y, bool z) const {
    glm::vec3 s = transform() ? glm::abs(transform()->lossyScale()) : glm::vec3(1);
    float m = 0;
    if (x) m = std::max(m, s.x);
    if (y) m = std::max(m, s.y);
    if (z) m = std::max(m, s.z);
    return m;
}

GroundShape SphereCollider::ComputeShape() const {
    GroundShape g;
    g.radius = std::abs(radius_) * ScaleOf(true, true, true);
    return g;
}

GroundShape CapsuleCollider::ComputeShape() const {
    GroundShape g;
    if (direction_ == 1) {
        g.radius = std::abs(radius_) * ScaleOf(true, false, true);
        return g;
    }
    const bool alongX = direction_ == 0;
    g.radius = std::abs(radius_) * ScaleOf(!alongX, true, alongX);
    // The end circles count towards the height: height 2 and radius 0.5 at scale 1 give 1 - 0.5 =
    // 0.5. A height no greater than the diameter gives 0, and the outline stays a circle.
    g.halfLength = std::max(0.0f, std::abs(height_) * 0.5f * ScaleOf(alongX, false, !alongX) - g.radius);
    if (g.halfLength > 0) {
        g.kind = GroundShape::Kind::Capsule;
        g.angle = alongX ? 0 : std::numbers::pi_v<float> / 2;
    }
    return g;
}

GroundShape BoxCollider::ComputeShape() const {
    glm::vec3 s = transform() ? glm::abs(transform()->lossyScale()) : glm::vec3(1);
    GroundShape g;
    g.kind = GroundShape::Kind::Box;
    g.halfExtents = glm::vec2(std::abs(size_.x) * s.x, std::abs(size_.z) * s.z) * 0.5f;
    return g;
}

}  // namespace engine

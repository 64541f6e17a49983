/*
 * Filters contacts by the other object's layer before raising the matching event. Layer 3 needs
 * bit 8 in the mask, and a mask of 0 lets nothing through.
 */
#include "game/base/ColliderMessage.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace grove {

void ColliderMessage::OnCollisionEnter(engine::Collision& collision) {
    if (!collision.gameObject || !(layerMask & LayerBit(collision.gameObject->layer()))) return;
    if (ED_CollisionEnter) ED_CollisionEnter.Invoke(collision);
}

void ColliderMessage::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject() || !(layerMask & LayerBit(other.gameObject()->layer()))) return;
    if (ED_TriggerEnter) ED_TriggerEnter.Invoke(other);
}

}  // namespace grove

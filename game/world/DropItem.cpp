/*
 * Takes a drop from its throw back to the pool. Init resets a reused object and either hops it to
 * its landing point or lays it there at once; Ripe then opens the colliders, OnTriggerEnter
 * accepts one contact and pays out, and Update glides the drop until Release. Three flags carry
 * the state: b_ripe admits the contact, b_get starts the glide and b_die ends it.
 */
#include "game/world/DropItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/base/PoolManager.h"
#include "game/rules/DataManager.h"
#include "game/world/PlayerUpwardProp.h"

namespace grove {

void DropItem::LoadState() {
    rig = gameObject()->GetComponent<engine::Rigidbody>();
    colliders.clear();
    for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>(true))
        colliders.emplace_back(c);
    SetCollidersEnabled(false);
}

void DropItem::SetCollidersEnabled(bool enabled) {
    for (auto& ref : colliders)
        if (engine::Collider* c = ref.get()) c->SetEnabled(enabled);
}

void DropItem::SetData(double index) {
    SetCollidersEnabled(false);
    indexSave = index;
}

void DropItem::Init(glm::vec3 startPos, MoveType moveType, glm::vec3 toPoint) {
    b_get = false;
    b_die = false;
    b_ripe = false;
    // A jump left over from an earlier use would go on moving the object and ripen it at the wrong
    // time.
    engine::Tweens::Kill(gameObject());
    switch (moveType) {
        case MoveType::DOMove: {
            transform()->SetPosition(startPos);
            engine::Tween jump = engine::Tweens::Jump(transform(), toPoint, jumpPower, numJumps, duration);
            // Kill looks tweens up by the game object, so the jump has to carry it as its target
            // to be stoppable.
            jump.SetTarget(gameObject());
            if (!animCurve.empty()) jump.SetEase(animCurve);
            jump.OnComplete([self = engine::Ref<DropItem>(this)] {
                if (self) self->Ripe();
            });
            break;
        }
        case MoveType::None:
            transform()->SetPosition(toPoint);
            Ripe();
            break;
        case MoveType::DOScale:
            break;
    }
}

void DropItem::Ripe() {
    b_ripe = true;
    SetCollidersEnabled(true);
}

void DropItem::DoDie() {
    b_get = true;
    b_die = true;
    SetCollidersEnabled(false);
    if (engine::Rigidbody* body = rig.get()) body->SetKinematic(true);
}

void DropItem::OnTriggerEnter(engine::Collider& other) {
    if (!b_ripe || !other.gameObject() || other.gameObject()->layer() != kCollectLayer) return;
    // This refusal and the next leave b_ripe set, so a later contact can still collect the drop.
    if (!DataManager::Instance().b_GetBranch) return;
    PlayerUpwardProp* stack = PlayerUpwardProp::Instance.get();
    if (!stack) return;
    // Collected once: later contacts, even in the same step, find it unripe.
    b_ripe = false;
    if (b_fly) {
        // b_get stays false here, so Update doesn't glide the drop; it rests for 0.1 s while the
        // pick-up below has already paid out.
        engine::Tweens::DelayedCall(0.1f,
                                    [self = engine::Ref<DropItem>(this)] {
                                        if (!self) return;
                                        self->b_get = false;
                                        self->Release();
                                    })
            .SetUpdate(true)
            .SetTarget(gameObject());
    } else {
        engine::Tweens::Kill(gameObject());
        b_get = true;
        _current = 0;
        if (engine::Rigidbody* body = rig.get()) body->SetKinematic(true);
        tran_ToPoint = stack->GetBackpackPoint()->transform();
        SetCollidersEnabled(false);
    }
    // Paid out at the contact, for both ways of leaving, and not at the end of the glide.
    Pickup();
}

void DropItem::Update() {
    if (b_get && !b_die) Glide(engine::Time::deltaTime());
}

void DropItem::Glide(float dt) {
    engine::Transform* to = tran_ToPoint.get();
    if (!to) {
        // The character is gone; nothing to glide to.
        b_die = true;
        Release();
        return;
    }
    _current = std::min(1.0f, _current + b_CurrentSpeed * dt);
    // With the constant curve of 1, a b_Speed of 1 and a dt of 0.02 the step is 0.02 units.
    float step = _curve.Evaluate(_current) * b_Speed * dt;
    glm::vec3 pos = transform()->position(), target = to->position();
    glm::vec3 delta = target - pos;
    float distance = glm::length(delta);
    // Landing on the target when the step covers the rest prevents overshooting, and a distance of
    // 0 never reaches the division.
    pos = distance <= step ? target : pos + delta / distance * step;
    pos.y = 0;
    transform()->SetPosition(pos);
    if (glm::distance(pos, target) < 0.05f) {
        b_die = true;
        Release();
    }
}

void DropItem::Release() {
    engine::Tweens::Kill(gameObject());
    if (PoolManager* pool = PoolManager::Instance())
        pool->RecycleObj(gameObject(), true);
    else
        gameObject()->SetActive(false);
}

void DropItem::RemapRefs(const engine::CloneMap& map) {
    map.Remap(rig);
    // A copied drop starts with references to the source's colliders; taking each by reference
    // rewrites the list itself.
    for (auto& c : colliders) map.Remap(c);
    map.Remap(tran_ToPoint);
}

}  // namespace grove

#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"
#include "game/world/MoveType.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace grove {

// Something a harvested tree throws out. It hops to its landing point, becomes collectable
// there, and when the character's collect volume touches it, it gives what it carries and
// glides along the ground into the character; then it goes back to the pool.
class DropItem : public CommonInheritTool {
  public:
    engine::Ref<engine::Rigidbody> rig;
    std::vector<engine::Ref<engine::Collider>> colliders;
    // Leaves at once (after 0.1 s) instead of gliding.
    bool b_fly = false;
    // Speed profile of the glide over its progress 0..1.
    engine::AnimationCurve _curve = engine::AnimationCurve::Constant(0, 1, 1);
    float b_Speed = 1;
    // Progress of the glide per second.
    float b_CurrentSpeed = 1;
    float _current = 0;
    bool b_ripe = false;
    bool b_get = false;
    bool b_die = false;
    engine::Ref<engine::Transform> tran_ToPoint;
    double indexSave = 0;
    // The throw: arc height, hops, seconds, easing (empty: the tween's default).
    float jumpPower = 1;
    int numJumps = 1;
    float duration = 1;
    engine::AnimationCurve animCurve;

    // The collect volume's layer.
    static constexpr int kCollectLayer = 10;

    // Finds the body and the colliders and switches the colliders off.
    void LoadState() override;
    // Switches the colliders off and keeps the handle of the drop's saved record.
    virtual void SetData(double index);
    // What a collected drop gives.
    virtual void Pickup() {}
    void Init(glm::vec3 startPos, MoveType moveType, glm::vec3 toPoint);
    void Ripe();
    void DoDie();

    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;
    void RemapRefs(const engine::CloneMap& map) override;

  protected:
    DropItem() = default;
    DropItem(const DropItem& other) = default;
    void SetCollidersEnabled(bool enabled);

  private:
    void Glide(float dt);
    // Hands the drop back to the pool; nothing refers to a collected drop.
    void Release();
};

}  // namespace grove

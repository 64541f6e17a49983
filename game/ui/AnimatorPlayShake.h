#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"

namespace engine {
class CameraImpulseSource;
}  // namespace engine

namespace grove {

// Animation event "ImpulseSource" (a float strength): shakes the follow camera through the
// impulse source among this object's children, while the animator's "b_aim" is on.
class AnimatorPlayShake : public engine::Behaviour, public engine::AnimationEventReceiver {
  public:
    ENGINE_CLONEABLE(AnimatorPlayShake)
    AnimatorPlayShake() = default;
    AnimatorPlayShake(const AnimatorPlayShake& other) : engine::Behaviour(other), b_Play(other.b_Play) {}

    bool b_Play = true;
    engine::Ref<engine::Animator> an;
    engine::Ref<engine::CameraImpulseSource> impulseSource;

    void Start() override;
    void ImpulseSource(float v);
    void OnAnimationEvent(const engine::AnimationEvent& event) override;
    void RemapRefs(const engine::CloneMap& map) override;
};

}  // namespace grove

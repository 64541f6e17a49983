#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "game/base/SKUtils.h"

namespace grove {

// Animation event "PlayTaptic" (the impact kind as its number: 0 light, 1 medium, 2 heavy): a
// haptic tick through the service facade, when haptics are on.
class AnimatorPlayTaptic : public engine::Behaviour, public engine::AnimationEventReceiver {
  public:
    ENGINE_CLONEABLE(AnimatorPlayTaptic)
    bool b_Play = true;

    void PlayTaptic(SKUtils::TapticImpactType taptic);
    void OnAnimationEvent(const engine::AnimationEvent& event) override;
};

}  // namespace grove

#pragma once
#include <map>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"

namespace grove {

// Animation events "PlaySound" (a sound effect by key) and "PlaySound3D" (the same, positional,
// on this object).
class AnimatorPlaySound : public engine::Behaviour, public engine::AnimationEventReceiver {
  public:
    ENGINE_CLONEABLE(AnimatorPlaySound)
    static constexpr float k3DMinDistance = 20.0f;

    bool b_Play = true;
    std::map<std::string, engine::Ref<engine::GameObject>> dic_3DSoundPos;

    void PlaySound(const std::string& soundName);
    void PlaySound3D(const std::string& soundName);
    void OnAnimationEvent(const engine::AnimationEvent& event) override;
};

}  // namespace grove

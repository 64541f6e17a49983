/*
 * Turns a clip event's float into the strength of a camera impulse. Start looks up the animator
 * and the impulse source, and until both are found an event does nothing; b_Play and the player's
 * reduced motion option silence it too.
 */
#include "game/ui/AnimatorPlayShake.h"

#include "engine/render/Camera.h"
#include "game/base/PlayerOptions.h"

namespace grove {

void AnimatorPlayShake::Start() {
    an = gameObject()->GetComponent<engine::Animator>();
    impulseSource = gameObject()->GetComponentInChildren<engine::CameraImpulseSource>(true);
}

void AnimatorPlayShake::ImpulseSource(float v) {
    if (!b_Play || PlayerOptions::ReducedMotion()) return;
    engine::CameraImpulseSource* source = impulseSource.get();
    engine::Animator* animator = an.get();
    if (source && animator && animator->GetBool("b_aim")) source->GenerateImpulse(v);
}

void AnimatorPlayShake::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == "ImpulseSource") ImpulseSource(event.floatParameter);
}

void AnimatorPlayShake::RemapRefs(const engine::CloneMap& map) {
    map.Remap(an);
    map.Remap(impulseSource);
}

}  // namespace grove

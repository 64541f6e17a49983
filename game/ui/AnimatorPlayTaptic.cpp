/*
 * Checks the event's number against 0 to 2 before casting it to an impact kind, so 3 or -1 gives
 * no tick.
 */
#include "game/ui/AnimatorPlayTaptic.h"

namespace grove {

void AnimatorPlayTaptic::PlayTaptic(SKUtils::TapticImpactType taptic) {
    if (b_Play) SKUtils::TapticImpact(taptic);
}

void AnimatorPlayTaptic::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName != "PlayTaptic") return;
    int kind = event.intParameter;
    if (kind < 0 || kind > 2) return;
    PlayTaptic(static_cast<SKUtils::TapticImpactType>(kind));
}

}  // namespace grove

/*
 * Picks a random number on state entry and writes it to an animator parameter, at once or through
 * a tween that runs on after the call.
 */
#include "game/ui/RandomIdle.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

namespace grove {

void RandomIdle::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    if (IdleCount <= 0) {
        animator.SetFloat(pres_key, 0);
        return;
    }
    IndexRandom = engine::Random::Range(0, IdleCount);
    if (!b_Tween) {
        animator.SetFloat(pres_key, static_cast<float>(IndexRandom));
        return;
    }
    // The tween's callbacks hold their own reference and key, so they don't depend on this
    // behaviour, and they check the reference in case the animator is gone.
    engine::Ref<engine::Animator> target(&animator);
    std::string key = pres_key;
    engine::Tweens::To<float>([target, key] { return target ? target->GetFloat(key) : 0.0f; },
                              [target, key](float v) {
                                  if (engine::Animator* a = target.get()) a->SetFloat(key, v);
                              },
                              static_cast<float>(IndexRandom), f_TweenTime)
        .SetTarget(&animator);
}

}  // namespace grove

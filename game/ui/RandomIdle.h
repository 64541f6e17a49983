#pragma once
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"

namespace grove {

// On entering its state, picks one of IdleCount idle variants at random and sets (or tweens)
// the animator's float parameter pres_key to it.
class RandomIdle : public engine::StateMachineBehaviour {
  public:
    std::string pres_key;
    int IdleCount = 1;
    int IndexRandom = 0;
    bool b_Tween = false;
    float f_TweenTime = 0.3f;

    std::unique_ptr<engine::StateMachineBehaviour> Clone() const override {
        return std::make_unique<RandomIdle>(*this);
    }
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info) override;
};

}  // namespace grove

#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Where a state is: its clip's length, and the time run as a fraction of it (past 1 once a
// clip that does not loop has ended, or after each loop).
struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;
    float speed = 1;
    bool IsName(std::string_view n) const { return name == n; }
};

// Implemented by components that take animation events of the object they are on.
class AnimationEventReceiver {
  public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Plays a controller on its object: every Update it runs the current state's clip (and the
// next one while blending), fires the clip events passed on the way to every
// AnimationEventReceiver on the object, takes the first transition whose conditions hold,
// and writes the tracks. A re-enabled animator starts over in the default state.
class Animator : public Behaviour {
  public:
    ENGINE_CLONEABLE(Animator)
    Animator();
    Animator(const Animator& other);
    ~Animator() override;

    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    void SetController(std::shared_ptr<AnimatorController> controller);
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Jumps to a state at once (restarting it when it is the current one).
    void Play(std::string_view state, float normalizedTime = 0);
    // Blends into a state over `seconds`.
    void CrossFade(std::string_view state, float seconds);
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    AnimatorStateInfo GetNextAnimatorStateInfo() const;
    bool IsInTransition() const { return next_.state >= 0; }
    // Back to the default state with the parameters at their defaults.
    void Rebind();

    std::shared_ptr<AnimationClip> FindClip(std::string_view name) const;

    // Runs the machine for `dt` seconds (Update does this with the frame time).
    void Advance(float dt);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct Playing {
        int state = -1;
        float time = 0;     // seconds into the state
        bool fresh = true;  // events at time 0 still due
    };
    struct Binding;
    struct ClipBindings;
    struct Sampled {
        const Binding* binding;
        float v;
    };

    int Param(std::string_view name, const char* use) const;
    bool Set(std::string_view name, AnimatorParameterType type, float value);
    void SyncParameters();
    AnimatorStateInfo InfoOf(const Playing& p) const;
    void Enter(int state, float normalizedTime);
    void StartTransition(int state, float seconds);
    void FinishTransition();
    void CallBehaviours(int state, int hook);
    // Moves a playing state on and fires its events; false when the animator went away or
    // was sent elsewhere by a handler.
    bool Run(Playing& p, float dt);
    bool FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    void TakeTransition();
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Sample();
    const ClipBindings& BindingsFor(const AnimationClip& clip);

    std::shared_ptr<AnimatorController> controller_;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    std::vector<float> params_;
    Playing current_;
    Playing next_;
    float blendElapsed_ = 0;
    float blendDuration_ = 0;
    bool disabledOnce_ = false;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;
    std::unordered_map<const AnimationClip*, std::unique_ptr<ClipBindings>> bindings_;
    mutable std::set<std::string, std::less<>> warned_;
    // Sample's buffers, kept from frame to frame.
    std::vector<Sampled> sampled_, incoming_;
};

}  // namespace engine

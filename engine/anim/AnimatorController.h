#pragma once
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class Animator;
struct AnimatorStateInfo;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // ints and bools too (0 or 1)
};

// If / IfNot test a bool or trigger; the others compare a float or int with the threshold.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    ConditionMode mode = ConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

// A way out of a state: every condition holds (and, with an exit time, the state has run that
// far, as a fraction of its clip). Triggers in the conditions are used up when it is taken.
struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;               // seconds of blend into the next state
    bool canTransitionToSelf = true;  // any-state transitions only

    AnimatorTransition& When(std::string triggerOrBool) {
        conditions.push_back({ConditionMode::If, std::move(triggerOrBool), 0});
        return *this;
    }
    AnimatorTransition& When(std::string parameter, ConditionMode mode, float threshold = 0) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorTransition& AfterExitTime(float normalizedTime = 1) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
    AnimatorTransition& Blend(float seconds) {
        duration = seconds;
        return *this;
    }
    AnimatorTransition& NotToSelf() {
        canTransitionToSelf = false;
        return *this;
    }
};

// Code attached to a state; each animator works on its own clone of it.
class StateMachineBehaviour {
  public:
    virtual ~StateMachineBehaviour() = default;
    virtual std::unique_ptr<StateMachineBehaviour> Clone() const = 0;
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // may be empty: the state only waits
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
    std::vector<std::shared_ptr<const StateMachineBehaviour>> behaviours;

    AnimatorTransition& AddTransition(std::string to) {
        transitions.push_back({});
        transitions.back().to = std::move(to);
        return transitions.back();
    }
    AnimatorState& AddBehaviour(std::shared_ptr<const StateMachineBehaviour> prototype) {
        behaviours.push_back(std::move(prototype));
        return *this;
    }
};

// A state machine shared by the animators that play it: parameters, states (the first added
// is the default), transitions from each state and from any state.
class AnimatorController {
  public:
    explicit AnimatorController(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    void AddFloat(std::string name, float value = 0) {
        AddParameter(std::move(name), AnimatorParameterType::Float, value);
    }
    void AddInt(std::string name, int value = 0) {
        AddParameter(std::move(name), AnimatorParameterType::Int, static_cast<float>(value));
    }
    void AddBool(std::string name, bool value = false) {
        AddParameter(std::move(name), AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
    }
    void AddTrigger(std::string name) { AddParameter(std::move(name), AnimatorParameterType::Trigger); }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    int ParameterIndex(std::string_view name) const;

    // References stay valid as more states are added.
    AnimatorState& AddState(std::string name, std::shared_ptr<AnimationClip> clip = nullptr);
    AnimatorTransition& AddAnyStateTransition(std::string to);
    void SetDefaultState(std::string_view name);
    int defaultState() const { return defaultState_; }
    int StateIndex(std::string_view name) const;
    const AnimatorState& state(int index) const { return states_[index]; }
    AnimatorState* FindState(std::string_view name);
    int stateCount() const { return static_cast<int>(states_.size()); }
    const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }

    // A clip of one of the states by its name.
    std::shared_ptr<AnimationClip> FindClip(std::string_view name) const;

  private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::deque<AnimatorState> states_;
    std::vector<AnimatorTransition> anyState_;
    int defaultState_ = -1;
};

}  // namespace engine

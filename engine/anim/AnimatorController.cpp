/*
 * Parameters and states are found by a linear search over names: the first match wins, and a miss
 * gives -1 or null. A repeated parameter or an unknown default state is logged and changes
 * nothing. Transitions keep their target as a name that is not checked here, so the target state
 * may be added later.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

namespace engine {

void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    if (ParameterIndex(name) >= 0) {
        Log::Warning("Animator controller " + name_ + ": parameter " + name + " is already defined");
        return;
    }
    parameters_.push_back({std::move(name), type, defaultValue});
}

int AnimatorController::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// States sit in a deque, whose push_back leaves references to earlier elements valid. Duplicate
// names are accepted, and lookups by name keep finding the first.
AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<AnimationClip> clip) {
    states_.push_back({});
    AnimatorState& s = states_.back();
    s.name = std::move(name);
    s.clip = std::move(clip);
    if (defaultState_ < 0) defaultState_ = 0;
    return s;
}

// This list is a vector, so a later call may invalidate the returned reference; finish configuring
// one transition before adding the next.
AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
    anyState_.push_back({});
    anyState_.back().to = std::move(to);
    return anyState_.back();
}

void AnimatorController::SetDefaultState(std::string_view name) {
    int i = StateIndex(name);
    if (i < 0) {
        Log::Warning("Animator controller " + name_ + " has no state " + std::string(name));
        return;
    }
    defaultState_ = i;
}

int AnimatorController::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimatorState* AnimatorController::FindState(std::string_view name) {
    int i = StateIndex(name);
    return i < 0 ? nullptr : &states_[i];
}

std::shared_ptr<AnimationClip> AnimatorController::FindClip(std::string_view name) const {
    for (const AnimatorState& s : states_)
        if (s.clip && s.clip->name() == name) return s.clip;
    return nullptr;
}

}  // namespace engine

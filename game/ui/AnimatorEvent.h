#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "game/base/Delegates.h"

namespace grove {

// Turns animation events into callbacks registered by key, and places such events on clips at
// run time (the panel transitions learn this way that their clip has reached a point). Clip
// events call "NewEvent" or "NewEvents" with the key as their text, or "PlayEndDestroySelf".
class AnimatorEvent : public engine::Behaviour, public engine::AnimationEventReceiver {
  public:
    ENGINE_CLONEABLE(AnimatorEvent)
    AnimatorEvent() = default;
    // A copy starts with no callbacks and no placed events: those belong to the original.
    AnimatorEvent(const AnimatorEvent& other) : engine::Behaviour(other) {}

    enum class TimeAdd {
        LaterAdd = 0,  // at clip length + time
        Percent = 1,   // at clip length x time
        Fixation = 2,  // at time, in seconds
    };

    static constexpr const char* kEventFunction = "NewEvent";

    engine::Ref<engine::Animator> An_Self;

    void SetCallBackEvent(const std::string& key, std::function<void()> callback);
    void NewEvent(const std::string& key);
    // Keys joined by ";", called in order.
    void NewEvents(const std::string& key);
    void ClearCallBackEvent();
    bool HasCallBackEvent(const std::string& key) const { return mDic_CallBackEvent.count(key) > 0; }

    // Registers the callback under `key` and puts an event for it on the clip; the clip's length
    // in seconds, or 0 without an animator (or without such a clip, which is logged).
    float AddAnimatorEvent(const std::string& clipname, const std::string& key,
                           std::function<void()> callback, float time, TimeAdd addtype);
    float AddAnimatorEventByControllerName(const std::string& clipname, const std::string& key,
                                           std::function<void()> callback, float time, TimeAdd addtype);
    // Every event of the clip whose text is `key`, whoever placed it.
    void RemoveAnimatorEvent(const std::string& clipname, const std::string& key);
    void RemoveAnimatorEventByControllerName(const std::string& clipname, const std::string& key);
    void PlayEndDestroySelf();

    void OnAnimationEvent(const engine::AnimationEvent& event) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Animator* animator();
    std::string ControllerClipName(const std::string& clipname);

    // The events this component placed, per clip (clips are shared, so they are taken off again
    // when it goes).
    std::map<std::shared_ptr<engine::AnimationClip>, std::vector<engine::AnimationEvent>> Dic_AnimationEvent;
    std::map<std::string, ED_Void> mDic_CallBackEvent;
};

}  // namespace grove

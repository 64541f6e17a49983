/*
 * Lets code run callbacks at chosen moments of animation clips. AddAnimatorEvent stores a callback
 * under a key and places an event carrying that key on the clip; when the event reaches
 * OnAnimationEvent, the key leads back to the callback. Clips are shared between objects, so
 * Dic_AnimationEvent records what this component placed, and OnDestroy uses that record to take it
 * off again.
 */
#include "game/ui/AnimatorEvent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace grove {
namespace {
// Exact comparison of the times works because the recorded event and the one on the clip start as
// copies of the same value.
bool SameEvent(const engine::AnimationEvent& a, const engine::AnimationEvent& b) {
    return a.time == b.time && a.functionName == b.functionName && a.stringParameter == b.stringParameter;
}
}  // namespace

void AnimatorEvent::Awake() {
    An_Self = gameObject()->GetComponent<engine::Animator>();
}

engine::Animator* AnimatorEvent::animator() {
    // Looked up again when empty, so events can be added before Awake has run.
    if (!An_Self) An_Self = gameObject()->GetComponent<engine::Animator>();
    return An_Self.get();
}

void AnimatorEvent::SetCallBackEvent(const std::string& key, std::function<void()> callback) {
    // One callback per key: a new one replaces the old, and an empty function leaves a slot that
    // does nothing.
    ED_Void& slot = mDic_CallBackEvent[key];
    slot.Clear();
    if (callback) slot += std::move(callback);
}

void AnimatorEvent::NewEvent(const std::string& key) {
    auto it = mDic_CallBackEvent.find(key);
    if (it == mDic_CallBackEvent.end()) return;
    // The callback may replace or clear its own entry.
    ED_Void callback = it->second;
    callback.Invoke();
}

void AnimatorEvent::NewEvents(const std::string& key) {
    // Splits the key at semicolons: "open;done" finds one at 4, runs "open", moves start to 5 and
    // runs "done". An empty piece, as after a trailing semicolon, is looked up like any other key.
    size_t start = 0;
    for (;;) {
        size_t at = key.find(';', start);
        NewEvent(key.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return;
        start = at + 1;
    }
}

void AnimatorEvent::ClearCallBackEvent() {
    mDic_CallBackEvent.clear();
}

// Returns the clip's length in seconds, or 0 when there is no animator or no such clip. The
// callback is registered before the clip is looked up, so it stays under its key even if the clip
// is missing.
float AnimatorEvent::AddAnimatorEvent(const std::string& clipname, const std::string& key,
                                      std::function<void()> callback, float time, TimeAdd addtype) {
    engine::Animator* an = animator();
    if (!an) return 0;
    SetCallBackEvent(key, std::move(callback));
    std::shared_ptr<engine::AnimationClip> clip = an->FindClip(clipname);
    if (!clip) {
        engine::Log::Error("AnimatorEvent: no clip \"" + clipname + "\" on " + gameObject()->name());
        return 0;
    }
    // On a clip of 2 s, Percent with 0.25 gives 0.5 s and LaterAdd with -0.5 gives 1.5 s;
    // otherwise time is taken as it is.
    float at = time;
    if (addtype == TimeAdd::Percent) at = clip->length() * time;
    if (addtype == TimeAdd::LaterAdd) at = clip->length() + time;
    engine::AnimationEvent event(at, kEventFunction, key);
    clip->AddEvent(event);
    Dic_AnimationEvent[clip].push_back(std::move(event));
    return clip->length();
}

std::string AnimatorEvent::ControllerClipName(const std::string& clipname) {
    engine::Animator* an = animator();
    // Controller "hero" and clip "run" give "hero@run"; without a controller the name is "@run",
    // which normally finds no clip.
    std::string controller = an && an->controller() ? an->controller()->name() : "";
    return controller + "@" + clipname;
}

float AnimatorEvent::AddAnimatorEventByControllerName(const std::string& clipname, const std::string& key,
                                                      std::function<void()> callback, float time,
                                                      TimeAdd addtype) {
    return AddAnimatorEvent(ControllerClipName(clipname), key, std::move(callback), time, addtype);
}

void AnimatorEvent::RemoveAnimatorEvent(const std::string& clipname, const std::string& key) {
    engine::Animator* an = animator();
    if (!an) return;
    std::shared_ptr<engine::AnimationClip> clip = an->FindClip(clipname);
    if (!clip) return;
    // Only events go; the callback stays registered under the key and can still be run through
    // NewEvent.
    clip->RemoveEvents([&](const engine::AnimationEvent& e) { return e.stringParameter == key; });
    auto it = Dic_AnimationEvent.find(clip);
    if (it == Dic_AnimationEvent.end()) return;
    // The record is trimmed as well, or OnDestroy could later take off an equal event that another
    // object placed.
    std::erase_if(it->second, [&](const engine::AnimationEvent& e) { return e.stringParameter == key; });
}

void AnimatorEvent::RemoveAnimatorEventByControllerName(const std::string& clipname, const std::string& key) {
    RemoveAnimatorEvent(ControllerClipName(clipname), key);
}

void AnimatorEvent::PlayEndDestroySelf() {
    engine::World::Destroy(gameObject());
}

// Dispatches on the function name stored in the event; names other than these three are ignored.
void AnimatorEvent::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == kEventFunction)
        NewEvent(event.stringParameter);
    else if (event.functionName == "NewEvents")
        NewEvents(event.stringParameter);
    else if (event.functionName == "PlayEndDestroySelf")
        PlayEndDestroySelf();
}

void AnimatorEvent::OnDestroy() {
    ClearCallBackEvent();
    // Takes off exactly the events placed here, one occurrence each, so events that other
    // objects placed on the same shared clip stay.
    for (auto& [clip, placed] : Dic_AnimationEvent) {
        // Works on a copy of the clip's events and writes the remainder back in one go. A placed
        // event that is no longer there is skipped.
        std::vector<engine::AnimationEvent> kept = clip->events();
        for (const engine::AnimationEvent& mine : placed) {
            auto it = std::find_if(kept.begin(), kept.end(),
                                   [&](const engine::AnimationEvent& e) { return SameEvent(e, mine); });
            if (it != kept.end()) kept.erase(it);
        }
        clip->SetEvents(std::move(kept));
    }
    Dic_AnimationEvent.clear();
}

}  // namespace grove

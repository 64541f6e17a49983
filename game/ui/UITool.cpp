/*
 * Runs a panel's life from its set-up in Awake, through an opening transition, to a closing one
 * that ends in DirectDestroy. StartOpen and StartClose pick the transition by type. The tweened
 * ones stop the running tween of their tag, then start a new one whose completion carries the
 * callback; the Animator ones hang the callback on a clip event instead. Closings run the callback
 * while the panel can still exist and destroy it afterwards, except CloseType::None, which
 * destroys first.
 */
#include "game/ui/UITool.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/ui/AnimatorEvent.h"
#include "game/ui/UIManager.h"

namespace grove {

using engine::Tweens;

void UITool::Awake() {
    if (engine::GameObject* canvas = engine::SceneManager::Find("Canvas")) {
        mScaler = canvas->transformAs<engine::RectTransform>();
        if (engine::GameObject* cut = engine::SceneManager::FindInChildren(canvas, "CutScreen"))
            mCutScreen = cut->GetComponent<engine::CanvasGroup>();
    }
    // The group serves the fades and the touch switch, and its pointer is also the tag of the
    // slide, fade and pop tweens, so a panel authored without one gets one here.
    mGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!mGroup) mGroup = gameObject()->AddComponent<engine::CanvasGroup>();
    transform()->SetLocalPosition({0, 0, 0});
    animator = gameObject()->GetComponent<engine::Animator>();
    // Only a panel with an Animator gets the event component; for the others mAnEvent stays null
    // and the Animator transitions return early.
    if (animator) {
        mAnEvent = gameObject()->GetComponent<AnimatorEvent>();
        if (!mAnEvent) mAnEvent = gameObject()->AddComponent<AnimatorEvent>();
    }
    // Called last, so that a derived panel's hook finds the refs above already looked up.
    SuperOnAwake();
}

void UITool::Start() {
    SuperOnStart();
}

// Without a canvas the height is 0, so a slide has no vertical distance to cover but still takes
// its time and runs its callback.
float UITool::ScreenHeight() const {
    engine::RectTransform* scaler = mScaler.get();
    return scaler ? scaler->rect().height : 0.0f;
}

// StartPos counts whole screen heights from the origin: with a height of 1280, 1 gives y = 1280
// and -1 gives y = -1280.
void UITool::SetStartPosition(int StartPos) {
    transform()->SetLocalPosition({0, ScreenHeight() * static_cast<float>(StartPos), 0});
}

void UITool::SetTouchSwitch(bool isOpen) {
    if (engine::CanvasGroup* g = mGroup.get()) g->blocksRaycasts = isOpen;
}

void UITool::DirectDestroy() {
    engine::GameObject* go = gameObject();
    // A repeated close ends here once the object is on its way out, so neither the event nor the
    // destruction is requested again.
    if (!go || go->isDestroying() || engine::World::IsPendingDestroy(go)) return;
    if (ED_OnCloseSelf) {
        // Invoked from a copy after the member is cleared, so a listener that calls DirectDestroy
        // again cannot fire the same list a second time.
        ED_Void fired = ED_OnCloseSelf;
        ED_OnCloseSelf.Clear();
        fired.Invoke();
    }
    engine::World::Destroy(go);
}

void UITool::PopOutAndDestroy(engine::Button* closeButton) {
    // With its handlers gone, a second tap cannot start another close while the panel is still
    // popping out.
    if (closeButton) closeButton->onClick().Clear();
    if (UIManager* ui = UIManager::Instance())
        ui->Close(this, UIManager::CloseType::PopupOutAndDestroy, {}, 0.3f, engine::Ease::Linear);
    else
        DirectDestroy();
}

// The callback runs even if the panel has gone by then; only the destroy step depends on the Ref.
// The Ref is read after the callback, because the callback may itself destroy the panel.
std::function<void()> UITool::ThenDestroy(std::function<void()> callback) {
    engine::Ref<UITool> self(this);
    return [self, callback = std::move(callback)] {
        if (callback) callback();
        if (UITool* panel = self.get()) panel->DirectDestroy();
    };
}

void UITool::OpenBySlide(int from, float duration, engine::Ease ease, std::function<void()> callback,
                         float delay) {
    // The panel jumps to its start before the delay begins, so it waits a screen height away
    // rather than in place.
    SetStartPosition(from);
    Tweens::Kill(mGroup.get());
    Tweens::LocalMove(transform(), {0, 0, 0}, duration)
        .SetEase(ease)
        .SetId(mGroup.get())
        .SetDelay(delay)
        .OnComplete(std::move(callback));
}

void UITool::OpenByFadeThen(float duration, engine::Ease ease, std::function<void()> callback, float delay) {
    engine::CanvasGroup* g = mGroup.get();
    if (!g) return;
    // Set at once, so the panel is also invisible during the delay.
    g->alpha = 0;
    Tweens::Kill(g);
    Tweens::Fade(g, 1, duration)
        .SetEase(ease)
        .SetId(g)
        .SetUpdate(true)
        .SetDelay(delay)
        .OnComplete(std::move(callback));
}

void UITool::OpenByBlankScreenThen(float duration, engine::Ease ease, std::function<void()> callback,
                                   float delay) {
    Tweens::Kill(gameObject());
    engine::CanvasGroup* cut = mCutScreen.get();
    if (!cut) {
        // No overlay in this scene: the caller still hears when the opening is over.
        Tweens::DelayedCall(delay + duration, std::move(callback)).SetId(gameObject()).SetTarget(this);
        return;
    }
    // Opaque from this moment, so the scene stays covered through the delay until the fade starts.
    cut->alpha = 1;
    cut->gameObject()->SetActive(true);
    engine::Ref<engine::CanvasGroup> overlay(cut);
    Tweens::Fade(cut, 0, duration)
        .SetEase(ease)
        .SetId(gameObject())
        .SetDelay(delay)
        .OnComplete([overlay, callback = std::move(callback)] {
            // The overlay is switched off before the callback: a callback that starts another
            // blank-screen transition switches it on again, and the reverse order would undo that.
            if (engine::CanvasGroup* o = overlay.get()) o->gameObject()->SetActive(false);
            if (callback) callback();
        });
}

void UITool::OpenByPopupThen(engine::Ease ease, std::function<void()> callback, float delay) {
    engine::Transform* t = transform();
    // The scale goes from 0.95 to 1.1 and then settles at 1.0. Each leg takes kPopupStep, so the
    // callback comes 0.15 + 0.15 = 0.3 s after the delay.
    t->SetLocalScale(glm::vec3(0.95f));
    Tweens::Kill(mGroup.get());
    Tweens::Scale(t, glm::vec3(1.1f), kPopupStep)
        .SetEase(ease)
        .SetId(mGroup.get())
        .SetDelay(delay)
        .OnComplete([t, ease, callback = std::move(callback)] {
            Tweens::Scale(t, glm::vec3(1.0f), kPopupStep).SetEase(ease).OnComplete(callback);
        });
}

float UITool::OpenByAnimatorThen(const std::string& clip, float percent, std::function<void()> callback) {
    AnimatorEvent* events = mAnEvent.get();
    // Only the callback is attached here, so there is nothing to do without one. Unlike
    // CloseByAnimator, no trigger is set: starting the clip is not this method's work.
    if (!animator || !events || !callback) return percent;
    engine::Ref<AnimatorEvent> owner(events);
    return events->AddAnimatorEvent(
        clip, clip,
        [owner, clip, callback = std::move(callback)] {
            // The event is removed after its first run, so playing the clip again does not repeat
            // the callback. The owner is looked up afterwards because the callback may destroy the
            // panel.
            callback();
            if (AnimatorEvent* e = owner.get()) e->RemoveAnimatorEvent(clip, clip);
        },
        percent, AnimatorEvent::TimeAdd::Percent);
}

void UITool::CloseBySlide(int to, std::function<void()> callback, float duration, engine::Ease ease,
                          float delay) {
    // Touches go off before the tween starts, so the leaving panel can't be used during the delay
    // or the slide.
    SetTouchSwitch(false);
    Tweens::Kill(mGroup.get());
    // The slide starts wherever the panel is now, so closing during an opening slide turns it
    // round from there. Its x is kept and only y goes to a full screen height up or down.
    glm::vec3 end(transform()->localPosition().x, ScreenHeight() * static_cast<float>(to), 0);
    Tweens::LocalMove(transform(), end, duration)
        .SetEase(ease)
        .SetId(mGroup.get())
        .SetDelay(delay)
        .OnComplete(ThenDestroy(std::move(callback)));
}

void UITool::CloseByUpAndDestroy(std::function<void()> callback, float duration, engine::Ease ease,
                                 float delay) {
    CloseBySlide(1, std::move(callback), duration, ease, delay);
}

void UITool::CloseBgDownAndDestroy(std::function<void()> callback, float duration, engine::Ease ease,
                                   float delay) {
    CloseBySlide(-1, std::move(callback), duration, ease, delay);
}

void UITool::CloseByFadeOutAndDestroy(std::function<void()> callback, float duration, engine::Ease ease) {
    SetTouchSwitch(false);
    engine::CanvasGroup* g = mGroup.get();
    if (!g) return;
    // The fade starts from full alpha even when it interrupts an opening fade.
    g->alpha = 1;
    Tweens::Kill(g);
    Tweens::Fade(g, 0, duration).SetEase(ease).SetId(g).OnComplete(ThenDestroy(std::move(callback)));
}

void UITool::CloseByBlankScreenAndDestroy(std::function<void()> callback, float duration, engine::Ease ease,
                                          float delay) {
    SetTouchSwitch(false);
    Tweens::Kill(gameObject());
    engine::CanvasGroup* cut = mCutScreen.get();
    if (!cut) {
        // Without an overlay the panel still stays for delay + duration, so the callback and the
        // destruction come when the fade would have ended.
        Tweens::DelayedCall(delay + duration, ThenDestroy(std::move(callback)))
            .SetId(gameObject())
            .SetTarget(this);
        return;
    }
    // Made clear before it is activated, so the overlay does not show at the alpha an earlier
    // transition left.
    cut->alpha = 0;
    cut->gameObject()->SetActive(true);
    Tweens::Fade(cut, 1, duration)
        .SetId(gameObject())
        .SetDelay(delay)
        .SetEase(ease)
        .OnComplete(ThenDestroy(std::move(callback)));
}

void UITool::CloseByPopup(float, engine::Ease ease, std::function<void()> callback, float delay) {
    engine::Transform* t = transform();
    engine::Ref<engine::CanvasGroup> g = mGroup;
    std::function<void()> finish = ThenDestroy(std::move(callback));
    Tweens::Kill(mGroup.get());
    Tweens::Scale(t, glm::vec3(1.1f), kPopupStep)
        .SetEase(ease)
        .SetId(mGroup.get())
        .SetDelay(delay)
        .OnComplete([t, g, ease, finish] {
            // The fade (0.18 s) runs beside the shrink (0.2 s) and ends just before it, so the
            // panel is already invisible when `finish` destroys it. `finish` hangs on the shrink,
            // the longer of the two.
            if (engine::CanvasGroup* group = g.get()) Tweens::Fade(group, 0, kPopupFadeOut);
            Tweens::Scale(t, glm::vec3(0.0f), kPopupShrink).SetEase(ease).OnComplete(finish);
        });
}

float UITool::CloseByAnimator(const std::string& clipname, float percent, std::function<void()> callback) {
    engine::Animator* an = animator.get();
    AnimatorEvent* events = mAnEvent.get();
    if (!an || !events) return percent;
    engine::Ref<UITool> self(this);
    float length = events->AddAnimatorEvent(
        clipname, clipname,
        [self, clipname, callback = std::move(callback)] {
            if (callback) callback();
            UITool* panel = self.get();
            if (!panel) return;
            // The panel is looked up after the callback, which may have destroyed it, and the
            // event is removed while the component can still be reached.
            if (AnimatorEvent* e = panel->mAnEvent.get()) e->RemoveAnimatorEvent(clipname, clipname);
            panel->DirectDestroy();
        },
        percent, AnimatorEvent::TimeAdd::Percent);
    // One name serves as clip, event key and trigger, so the animator needs all of them to match.
    // The trigger comes after the event is attached, so the clip cannot start without it.
    an->SetTrigger(clipname);
    return length;
}

float UITool::StartOpen(OpenType type, float duration, engine::Ease ease, std::function<void()> callback,
                        float delay) {
    switch (type) {
        case OpenType::None:
            // Nothing is started: the callback is not run and the duration is returned as given.
            break;
        case OpenType::CutScreen:
            // The overlay stays opaque for the duration before it fades.
            OpenByBlankScreenThen(duration, ease, std::move(callback), duration);
            break;
        case OpenType::MoveInForUp:
            OpenBySlide(1, duration, ease, std::move(callback), delay);
            break;
        case OpenType::MoveInForDown:
            OpenBySlide(-1, duration, ease, std::move(callback), delay);
            break;
        case OpenType::FadeIn:
            OpenByFadeThen(duration, ease, std::move(callback), delay);
            break;
        case OpenType::Popup:
            OpenByPopupThen(ease, std::move(callback), delay);
            break;
        case OpenType::Animator:
            // Here `duration` goes in as the fraction of the clip at which the callback runs, so
            // 0.3 means 30 percent, and comes back as the clip's length in seconds.
            duration = OpenByAnimatorThen("open", duration, std::move(callback));
            break;
    }
    return duration;
}

float UITool::StartClose(CloseType type, std::function<void()> callback, float duration, engine::Ease ease,
                         float delay) {
    switch (type) {
        case CloseType::None:
            // The callback comes after the ED_OnCloseSelf listeners and the destroy request, so it
            // must not rely on the panel still being there.
            DirectDestroy();
            if (callback) callback();
            break;
        case CloseType::BlankCutScreenDestroy:
            CloseByBlankScreenAndDestroy(std::move(callback), duration, ease, delay);
            break;
        case CloseType::FadeOutAndDestroy:
            CloseByFadeOutAndDestroy(std::move(callback), duration, ease);
            break;
        case CloseType::MoveOutToDownAndDestroy:
            CloseBgDownAndDestroy(std::move(callback), duration, ease, delay);
            break;
        case CloseType::MoveOutToUpAndDestroy:
            CloseByUpAndDestroy(std::move(callback), duration, ease, delay);
            break;
        case CloseType::Animator:
            // As in StartOpen, `duration` is the fraction of the clip on the way in; here it also
            // sets when the panel is destroyed.
            duration = CloseByAnimator("close", duration, std::move(callback));
            break;
        case CloseType::PopupOutAndDestroy:
            CloseByPopup(duration, ease, std::move(callback), delay);
            break;
    }
    return duration;
}

engine::CanvasGroup* UITool::group() const {
    return mGroup.get();
}
engine::Animator* UITool::animatorComponent() const {
    return animator.get();
}
AnimatorEvent* UITool::animatorEvent() const {
    return mAnEvent.get();
}

// Copying a panel copies these refs as they are, so a ref added to the class needs a line here
// too; otherwise a clone would go on driving the source panel's component.
void UITool::RemapRefs(const engine::CloneMap& map) {
    map.Remap(mGroup);
    map.Remap(mScaler);
    map.Remap(mCutScreen);
    map.Remap(animator);
    map.Remap(mAnEvent);
}

}  // namespace grove

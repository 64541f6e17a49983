#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "game/base/CommonInheritTool.h"
#include "game/base/Delegates.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace grove {

class AnimatorEvent;

// The base of every panel: it finds its canvas, its group and the blank overlay when created,
// gives panels SuperOnAwake / SuperOnStart instead of the engine's hooks, and carries the
// opening and closing transitions. A new transition stops the running one of the same tag
// without completing it: slides, fades and pops are tagged with the group, the blank-screen
// transitions with the panel object.
class UITool : public CommonInheritTool {
  public:
    // How UIManager opens and closes; the numbers are those of the authored data.
    enum class OpenType {
        None = 0,
        CutScreen = 1,
        MoveInForUp = 2,
        MoveInForDown = 3,
        FadeIn = 4,
        Popup = 5,
        Animator = 6
    };
    enum class CloseType {
        None = 0,
        BlankCutScreenDestroy = 1,
        FadeOutAndDestroy = 2,
        MoveOutToDownAndDestroy = 3,
        MoveOutToUpAndDestroy = 4,
        Animator = 5,
        PopupOutAndDestroy = 6
    };
    // The pop-up transitions ignore the duration they are given and take these.
    static constexpr float kPopupStep = 0.15f;
    static constexpr float kPopupFadeOut = 0.18f;
    static constexpr float kPopupShrink = 0.2f;

    // Fired once when the panel is destroyed by a close, then cleared.
    ED_Void ED_OnCloseSelf;

    void Awake() final;
    void Start() final;
    virtual void SuperOnAwake() {}
    virtual void SuperOnStart() {}

    // Local position (0, screen height x StartPos, 0).
    void SetStartPosition(int StartPos = 0);
    // Whether the panel takes touches.
    void SetTouchSwitch(bool isOpen);
    // Fires ED_OnCloseSelf (then clears it) and destroys the panel object.
    void DirectDestroy();
    // How a popup window closes: its close button lets go, then it pops out in 0.3 s (linear)
    // through the UIManager, or goes at once when there is none.
    void PopOutAndDestroy(engine::Button* closeButton);

    template <class T = UITool>
    void OpenByUp(float duration = 0.3f, engine::Ease ease = engine::Ease::InOutSine,
                  std::function<void(T*)> callback = {}, float delay = 0) {
        OpenBySlide(1, duration, ease, Bind<T>(std::move(callback)), delay);
    }
    template <class T = UITool>
    void OpenByDown(float duration = 0.3f, engine::Ease ease = engine::Ease::InOutSine,
                    std::function<void(T*)> callback = {}, float delay = 0) {
        OpenBySlide(-1, duration, ease, Bind<T>(std::move(callback)), delay);
    }
    template <class T = UITool>
    void OpenByFade(float duration = 0.3f, engine::Ease ease = engine::Ease::InOutSine,
                    std::function<void(T*)> callback = {}, float delay = 0) {
        OpenByFadeThen(duration, ease, Bind<T>(std::move(callback)), delay);
    }
    template <class T = UITool>
    void OpenByBlankScreen(float duration = 0.3f, engine::Ease ease = engine::Ease::InOutSine,
                           std::function<void(T*)> callback = {}, float delay = 0) {
        OpenByBlankScreenThen(duration, ease, Bind<T>(std::move(callback)), delay);
    }
    // Takes 2 x kPopupStep whatever the duration.
    template <class T = UITool>
    void OpenByPopup(float duration = 0.06f, engine::Ease ease = engine::Ease::InOutSine,
                     std::function<void(T*)> callback = {}, float delay = 0) {
        (void)duration;
        OpenByPopupThen(ease, Bind<T>(std::move(callback)), delay);
    }
    // The callback runs when the clip reaches `percent` of its length; returns the clip's length
    // (`percent` when there is no animator or no callback).
    template <class T = UITool>
    float OpenByAnimator(const std::string& clip = "open", float percent = 1,
                         std::function<void(T*)> callback = {}) {
        return OpenByAnimatorThen(clip, percent, Bind<T>(std::move(callback)));
    }

    void CloseByUpAndDestroy(std::function<void()> callback = {}, float duration = 0.3f,
                             engine::Ease ease = engine::Ease::InOutSine, float delay = 0);
    void CloseBgDownAndDestroy(std::function<void()> callback = {}, float duration = 0.3f,
                               engine::Ease ease = engine::Ease::InOutSine, float delay = 0);
    void CloseByFadeOutAndDestroy(std::function<void()> callback = {}, float duration = 0.3f,
                                  engine::Ease ease = engine::Ease::Linear);
    // Leaves the blank overlay active and opaque; the next blank-screen opening fades it away.
    void CloseByBlankScreenAndDestroy(std::function<void()> callback = {}, float duration = 0.3f,
                                      engine::Ease ease = engine::Ease::Linear, float delay = 0);
    // Takes kPopupStep + kPopupShrink whatever the duration; touches stay on.
    void CloseByPopup(float duration = 0.06f, engine::Ease ease = engine::Ease::InOutSine,
                      std::function<void()> callback = {}, float delay = 0);
    // A panel without an animator stays (returns `percent`); otherwise the clip's length.
    float CloseByAnimator(const std::string& clipname = "close", float percent = 1,
                          std::function<void()> callback = {});

    // The opening or closing by type, as UIManager starts it; returns the duration the mask
    // should cover (the clip's length for Animator).
    float StartOpen(OpenType type, float duration, engine::Ease ease, std::function<void()> callback,
                    float delay);
    float StartClose(CloseType type, std::function<void()> callback, float duration, engine::Ease ease,
                     float delay);

    engine::CanvasGroup* group() const;
    engine::Animator* animatorComponent() const;
    AnimatorEvent* animatorEvent() const;
    void RemapRefs(const engine::CloneMap& map) override;

  protected:
    UITool() = default;
    UITool(const UITool& other) = default;
    engine::Ref<engine::CanvasGroup> mGroup;
    engine::Ref<engine::RectTransform> mScaler;
    engine::Ref<engine::CanvasGroup> mCutScreen;
    engine::Ref<engine::Animator> animator;
    engine::Ref<AnimatorEvent> mAnEvent;

  private:
    // The callback with this panel as T, dropped when the panel is gone.
    template <class T>
    std::function<void()> Bind(std::function<void(T*)> callback) {
        if (!callback) return {};
        engine::Ref<T> self(static_cast<T*>(this));
        return [self, callback = std::move(callback)] {
            if (T* panel = self.get()) callback(panel);
        };
    }
    float ScreenHeight() const;
    void OpenBySlide(int from, float duration, engine::Ease ease, std::function<void()> callback,
                     float delay);
    void OpenByFadeThen(float duration, engine::Ease ease, std::function<void()> callback, float delay);
    void OpenByBlankScreenThen(float duration, engine::Ease ease, std::function<void()> callback,
                               float delay);
    void OpenByPopupThen(engine::Ease ease, std::function<void()> callback, float delay);
    float OpenByAnimatorThen(const std::string& clip, float percent, std::function<void()> callback);
    void CloseBySlide(int to, std::function<void()> callback, float duration, engine::Ease ease, float delay);
    // Runs the close callback, then DirectDestroy, when the panel still exists.
    std::function<void()> ThenDestroy(std::function<void()> callback);
};

}  // namespace grove

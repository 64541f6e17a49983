/*
 * Toggles the settings column on each tap. Awake finds the components and puts the column in its
 * closed state; a tap then flips b_IsOpen and derives the touch state, both tweens and the
 * window's layer from it. Opening raises the window before the fade starts, while closing lowers
 * it only once the fade has ended, so the column keeps its layer while it is still visible.
 */
#include "game/settings/BtnSetting.h"

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "game/rules/GameManager.h"
#include "game/services/AnalyseTools.h"
#include "game/services/OrbUtils.h"
#include "game/ui/WindowLayer.h"

namespace grove {

void BtnSetting::Awake() {
    if (auto* button = OrbUtils::FindComponent<engine::Button>(gameObject(), "btn_setting"))
        button->onClick().Add(this, &BtnSetting::OnClickSetting);
    s_BtnGroup = OrbUtils::FindComponent<engine::VerticalLayoutGroup>(gameObject(), "Btn");
    s_CanvasGroup = OrbUtils::FindComponent<engine::CanvasGroup>(gameObject(), "Btn");
    if (engine::VerticalLayoutGroup* group = s_BtnGroup.get()) group->spacing = kClosedSpacing;
    if (engine::CanvasGroup* canvasGroup = s_CanvasGroup.get()) canvasGroup->alpha = 0;
    SetTouchable(false);
    // Taken before a tap can raise the window, because the closing fade later passes this parent
    // to WindowLayer::Lower.
    if (engine::GameObject* window = Window()) windowHome_ = window->transform()->parent();
}

// Null when the canvas group is gone or has no parent, so callers that dereference the result must
// check it.
engine::GameObject* BtnSetting::Window() const {
    engine::CanvasGroup* group = s_CanvasGroup.get();
    engine::Transform* parent = group ? group->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

void BtnSetting::OnDestroy() {
    if (engine::GameObject* window = Window(); window && WindowLayer::IsRaised(window))
        engine::World::Destroy(window);
}

void BtnSetting::SetTouchable(bool on) {
    if (engine::CanvasGroup* group = s_CanvasGroup.get()) {
        group->SetInteractable(on);
        group->blocksRaycasts = on;
    }
}

void BtnSetting::OnClickSetting() {
    b_IsOpen = !b_IsOpen;
    engine::VerticalLayoutGroup* group = s_BtnGroup.get();
    engine::CanvasGroup* canvasGroup = s_CanvasGroup.get();
    // Both tweens carry this as their id, so a quick second tap drops the running ones. Otherwise
    // an old closing fade could still finish and lower the window just reopened.
    engine::Tweens::Kill(this);
    if (b_IsOpen)
        AnalyseTools::Send("click", "setting", AnalyticsParams{{"chapter", GameManager::Chapter()}});
    SetTouchable(b_IsOpen);
    if (group) {
        // The lambdas hold a Ref and check it, since the group may be destroyed while the tween
        // runs.
        engine::Ref<engine::VerticalLayoutGroup> target(group);
        engine::Tweens::To<float>([target] { return target ? target->spacing : 0.0f; },
                                  [target](float v) {
                                      if (auto* g = target.get()) g->spacing = v;
                                  },
                                  b_IsOpen ? kOpenSpacing : kClosedSpacing, 0.3f)
            .SetId(this)
            .SetTarget(group);
    }
    if (b_IsOpen) WindowLayer::Raise(Window());
    if (canvasGroup) {
        // Opening waits 0.1 s and is opaque at 0.25 s, within the 0.3 s spread; closing is
        // invisible at 0.15 s, halfway through the fold.
        engine::Tween fade = engine::Tweens::Fade(canvasGroup, b_IsOpen ? 1.0f : 0.0f, 0.15f).SetId(this);
        if (b_IsOpen)
            fade.SetDelay(0.1f);
        else
            fade.OnComplete([self = engine::Ref<BtnSetting>(this)] {
                if (BtnSetting* me = self.get()) WindowLayer::Lower(me->Window(), me->windowHome_.get());
            });
    }
}

void BtnSetting::RemapRefs(const engine::CloneMap& map) {
    map.Remap(s_BtnGroup);
    map.Remap(s_CanvasGroup);
}

}  // namespace grove

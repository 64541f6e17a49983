/*
 * ReloadTime drives the bar through Show, which sets the fill and the cover together; a time of
 * zero goes straight to the full, uncovered end state.
 */
#include "game/ui/TimingProgressBar.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace grove {

void TimingProgressBar::Show(float fill, bool cover) {
    if (engine::Image* f = sp_fill.get()) f->fillAmount = fill;
    if (engine::GameObject* m = go_mask.get()) m->SetActive(cover);
}

void TimingProgressBar::Start() {
    Show(b_ready ? 1.0f : 0.0f, !b_ready);
}

void TimingProgressBar::ReloadTime(float time, std::function<void()> callback) {
    // Ends a reload still running, so that two tweens never drive the same fill.
    engine::Tweens::Kill(this);
    if (time == 0) {
        Show(1, false);
        if (callback) callback();
        return;
    }
    Show(0, true);
    engine::Tweens::To<float>([] { return 0.0f; }, [this](float v) { Show(v, true); }, 1.0f, time)
        .SetEase(engine::Ease::Linear)
        .SetId(this)
        .SetTarget(this)
        .OnComplete([this, callback = std::move(callback)] {
            // The bar is finished before the callback runs, so a callback that calls ReloadTime
            // again does not have its fresh start overwritten.
            Show(1, false);
            if (callback) callback();
        });
}

void TimingProgressBar::RemapRefs(const engine::CloneMap& map) {
    map.Remap(sp_fill);
    map.Remap(go_mask);
}

}  // namespace grove

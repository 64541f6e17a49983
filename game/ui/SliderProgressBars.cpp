/*
 * SetValue is the one place that changes progress, and it derives the fill, the text and the
 * colour from it. Two animations feed it: LerpAdd runs a tween, while LinerAdd only stores a
 * target that Update approaches.
 */
#include "game/ui/SliderProgressBars.h"
#include "game/config/SKUtilsText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/base/SKUtils.h"

namespace grove {

float SliderProgressBars::FillAmount(float v) const {
    // A maximum of 1 or less means that v is already the fraction, which also rules out dividing
    // by zero. With a maximum of 50, 20 fills 0.4.
    float fill = MaxValue > 1 ? v / MaxValue : v;
    return std::clamp(fill, 0.0f, 1.0f);
}

void SliderProgressBars::ShowText(float shown) {
    if (!b_UpdateText || !tx_Progress) return;
    tx_Progress->text = SKUtils::Format(unit, static_cast<int>(shown), MaxValue);
}

void SliderProgressBars::SetValue(float v) {
    progress = std::min(v, MaxValue);
    float fill = FillAmount(progress);
    if (engine::Image* image = FillRect.get()) image->fillAmount = fill;
    // Above a maximum of 1 the text shows whole units, 20.7 as 20; otherwise it shows a
    // percentage, 0.5 as 50.
    ShowText(MaxValue > 1 ? std::floor(progress) : fill * 100.0f);
    if (!b_ChangeColor || !FillRect) return;
    // The last threshold reached in list order wins, so the list must ascend. Thresholds are
    // compared with progress, not with the fill.
    for (const SliderColor& c : colors)
        if (c.f_Progress <= progress) FillRect->color = c.color;
}

void SliderProgressBars::Start() {
    if (engine::Image* image = FillRect.get(); image && image->type != engine::Image::Type::Filled) {
        image->type = engine::Image::Type::Filled;
        image->fillMethod = fillMethod;
    }
    if (FillRect) ShowText(FillRect->fillAmount * 100.0f);
    SetValue(progress);
}

void SliderProgressBars::LerpAdd(float value, std::function<void()> callback) {
    // With TweenSpeed 3, going from 20 to 70 of 100 takes 1.5 seconds.
    float seconds = MaxValue != 0 ? TweenSpeed * std::abs(value - progress) / MaxValue : 0.0f;
    LerpAdd(value, seconds, std::move(callback));
}

void SliderProgressBars::LerpAdd(float value, float time, std::function<void()> callback) {
    // The tween carries this as its id, so a new call ends the earlier one instead of both driving
    // progress.
    engine::Tweens::Kill(this);
    const float from = progress;
    const bool rising = value >= from;
    engine::Tweens::To<float>([from] { return from; },
                              [this, rising](float t) {
                                  // A step that would move the bar back (an overshooting ease) is ignored.
                                  if (rising ? t >= progress : t <= progress) SetValue(t);
                              },
                              value, time)
        .SetUpdate(true)
        .SetEase(engine::Ease::Linear)
        .SetDelay(TweenDelay)
        .SetId(this)
        .SetTarget(this)
        .OnComplete(std::move(callback));
}

void SliderProgressBars::LinerAdd(float value) {
    toValue = std::min(value, MaxValue);
    nowValue = progress;
}

void SliderProgressBars::Update() {
    if (!b_UpdateValue || progress == toValue) return;
    // Each frame covers a share of what remains: 0.02 seconds at speed 3 gives 6 percent. The
    // clamp stops a long frame from overshooting the target.
    nowValue += (toValue - nowValue) * std::clamp(engine::Time::deltaTime() * TweenSpeed, 0.0f, 1.0f);
    SetValue(nowValue);
}

void SliderProgressBars::RemapRefs(const engine::CloneMap& map) {
    map.Remap(FillRect);
    map.Remap(tx_Progress);
}

}  // namespace grove

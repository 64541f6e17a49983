/*
 * Gives a button its press feedback by tweening its scale between the size found in Start and 1.1
 * times that, so an object authored at 2 swells to 2.2. A press goes to the larger size, and an
 * exit or a click brings the first one back.
 */
#include "game/ui/ButtonEffect.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "game/audio/SoundManager.h"
#include "game/base/SKUtils.h"

namespace grove {

void ButtonEffect::Start() {
    button = gameObject()->GetComponent<engine::Button>();
    start = transform()->localScale();
    big = start * kPressScale;
    if (NeedBreathe)
        engine::Tweens::Scale(transform(), big, 0.6f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

// An object without a Button counts as interactable, so the effect still answers there.
bool ButtonEffect::Interactable() const {
    engine::Button* b = button.get();
    return !b || b->IsInteractable();
}

void ButtonEffect::ScaleTo(const glm::vec3& scale, float duration, bool elastic) {
    // Two tweens would otherwise write the same scale; the id set below lets the next call find
    // this one.
    engine::Tweens::Kill(gameObject());
    engine::Tween t = engine::Tweens::Scale(transform(), scale, duration).SetId(gameObject());
    if (elastic) t.SetEase(engine::Ease::OutElastic);
}

void ButtonEffect::OnPointerDown(engine::PointerEventData&) {
    if (!Interactable()) return;
    if (NeedVibrateEffect) SKUtils::TapticImpact(SKUtils::TapticImpactType::Light);
    ScaleTo(big, 0.2f, false);
}

void ButtonEffect::OnPointerExit(engine::PointerEventData&) {
    if (!Interactable()) return;
    ScaleTo(start, 0.2f, false);
}

void ButtonEffect::OnPointerClick(engine::PointerEventData&) {
    if (NeedSoundEffect && !SoundName.empty())
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(SoundName);
    ScaleTo(start, 0.5f, true);
}

}  // namespace grove

/*
 * Ties a slider to one of two volumes, chosen by the music flag: Start shows the stored volume,
 * and later slider changes are written straight to it.
 */
#include "game/settings/VolumeSlider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/audio/SoundVolume.h"

namespace grove {

SoundVolume& VolumeSlider::Volume() const {
    return music ? SoundVolume::Music() : SoundVolume::Effect();
}

void VolumeSlider::Start() {
    slider_ = gameObject()->GetComponent<engine::Slider>();
    engine::Slider* slider = slider_.get();
    if (!slider) return;
    // Set without notifying and before the listener is added, so showing the volume does not write
    // it back.
    slider->SetValueWithoutNotify(Volume().Get());
    listener_ = slider->onValueChanged.Add([this](float v) { Volume().Set(v); });
}

void VolumeSlider::OnDestroy() {
    // The listener captures this, so it must not outlive the component on the slider.
    if (engine::Slider* slider = slider_.get()) slider->onValueChanged.Remove(listener_);
}

}  // namespace grove

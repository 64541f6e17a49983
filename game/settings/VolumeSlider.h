#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Slider;
}  // namespace engine

namespace grove {

class SoundVolume;

// A settings slider bound to the music or the sound-effect volume (0..1).
class VolumeSlider : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(VolumeSlider)
    VolumeSlider() = default;
    VolumeSlider(const VolumeSlider& other) : engine::Behaviour(other), music(other.music) {}

    bool music = true;  // else the sound effects

    void Start() override;
    void OnDestroy() override;

  private:
    SoundVolume& Volume() const;
    engine::ListenerKey listener_{};
    engine::Ref<engine::Slider> slider_;
};

}  // namespace grove

#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// The ear of positional sound (the last one enabled counts) and the master volume.
class AudioListener : public Behaviour {
  public:
    ENGINE_CLONEABLE(AudioListener)

    // Master volume 0..1 over every source (0 silences everything, as during a full-screen ad).
    static float volume();
    static void SetVolume(float volume);
    // The listener that positional sources are heard from, or null (then the origin is).
    static AudioListener* active();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

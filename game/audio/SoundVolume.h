#pragma once
#include "engine/core/Event.h"

namespace grove {

// One persisted volume of the player's settings ("MusicVolume", "SoundVolume": float 0..1,
// default 1): read from the store on first use, cached, announced when it changes. A stored value
// out of range or unreadable is logged and clamped.
class SoundVolume {
  public:
    static SoundVolume& Music() { return Of(0); }
    static SoundVolume& Effect() { return Of(1); }

    float Get();
    void Set(float volume);
    const char* key() const { return key_; }
    // Raised with the new value after every Set.
    engine::Event<float> changed;

  private:
    explicit SoundVolume(const char* key) : key_(key) {}
    static SoundVolume& Of(int which);
    const char* key_;
    bool firstRead_ = true;
    float volume_ = 1;
};

}  // namespace grove

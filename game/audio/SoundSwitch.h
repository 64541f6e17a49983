#pragma once
#include "engine/core/Event.h"

namespace grove {

// One persisted mute switch ("IsSoundEffectMute", "IsBackgroundMute": int, 1 = muted): read
// from the store on first use, cached, and announced to the players when it changes.
class SoundSwitch {
  public:
    static SoundSwitch& EffectMute() { return Of(0); }
    static SoundSwitch& BackgroundMute() { return Of(1); }

    bool Get();
    void Set(bool muted);
    // Raised with the new value after every Set.
    engine::Event<bool> changed;

  private:
    explicit SoundSwitch(const char* key) : key_(key) {}
    static SoundSwitch& Of(int which);
    const char* key_;
    bool firstRead_ = true;
    bool muted_ = false;
};

}  // namespace grove

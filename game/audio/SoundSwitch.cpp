/*
 * Keeps the two mute switches as shared statics that read the store lazily and write through on
 * Set. Get answers from the cache after the first read, and a statics reset makes it read again.
 */
#include "game/audio/SoundSwitch.h"

#include "engine/core/Statics.h"
#include "engine/storage/PlayerPrefs.h"

namespace grove {

SoundSwitch& SoundSwitch::Of(int which) {
    static SoundSwitch switches[2] = {SoundSwitch("IsSoundEffectMute"), SoundSwitch("IsBackgroundMute")};
    static bool registered = false;
    if (!registered) {
        registered = true;
        // A restart reads the store again.
        engine::Statics::OnReset([] {
            // Listeners are dropped as well, so they must subscribe again after a reset.
            for (SoundSwitch& s : switches) {
                s.firstRead_ = true;
                s.muted_ = false;
                s.changed.Clear();
            }
        });
    }
    return switches[which];
}

bool SoundSwitch::Get() {
    if (firstRead_) {
        firstRead_ = false;
        // Only a stored 1 means muted; a missing key or another number reads as unmuted.
        muted_ = engine::PlayerPrefs::GetInt(key_, 0) == 1;
    }
    return muted_;
}

void SoundSwitch::Set(bool muted) {
    engine::PlayerPrefs::SetInt(key_, muted ? 1 : 0);
    firstRead_ = false;
    muted_ = muted;
    // Raised last, so a listener that calls Get already sees the new value. It is raised even when
    // the value is unchanged.
    changed.Invoke(muted);
}

}  // namespace grove

/*
 * Keeps the music and effect volumes as shared statics, read lazily from the store and written
 * through on Set. Both paths pass through the same range check, so callers and listeners only see
 * values from 0 to 1.
 */
#include "game/audio/SoundVolume.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/storage/PlayerPrefs.h"

namespace grove {
namespace {
// Finite values go to the nearer end, so 1.5 becomes 1 and -0.2 becomes 0. NaN and the infinities
// have no useful nearest value and become 1, the default.
float Clamped(const char* key, float volume) {
    if (std::isfinite(volume) && volume >= 0 && volume <= 1) return volume;
    float fixed = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    engine::Log::Warning(std::string(key) + " = " + std::to_string(volume) + " is no volume; using " +
                         std::to_string(fixed));
    return fixed;
}
}  // namespace

SoundVolume& SoundVolume::Of(int which) {
    static SoundVolume volumes[2] = {SoundVolume("MusicVolume"), SoundVolume("SoundVolume")};
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] {
            for (SoundVolume& v : volumes) {
                v.firstRead_ = true;
                v.volume_ = 1;
                v.changed.Clear();
            }
        });
    }
    return volumes[which];
}

float SoundVolume::Get() {
    if (firstRead_) {
        firstRead_ = false;
        // The corrected value is cached but not written back, so the store changes only through
        // Set.
        volume_ = Clamped(key_, engine::PlayerPrefs::GetFloat(key_, 1.0f));
    }
    return volume_;
}

void SoundVolume::Set(float volume) {
    volume_ = Clamped(key_, volume);
    firstRead_ = false;
    engine::PlayerPrefs::SetFloat(key_, volume_);
    // Listeners get the corrected volume, not the argument: Set(1.5) stores and announces 1.
    changed.Invoke(volume_);
}

}  // namespace grove

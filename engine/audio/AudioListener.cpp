/*
 * Tracks the enabled listeners in order and the master volume in one shared state, which a statics
 * reset returns to its defaults. Enabling appends and disabling removes, so when the newest
 * listener goes, the one enabled before it is heard from again.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Statics.h"

namespace engine {
namespace {
struct ListenerState {
    float volume = 1;
    std::vector<Ref<AudioListener>> enabled;  // in order of enabling
};
ListenerState& L() {
    static ListenerState s;
    static bool registered = false;
    if (!registered) {
        registered = true;
        Statics::OnReset([] { s = ListenerState{}; });
    }
    return s;
}
}  // namespace

float AudioListener::volume() {
    return L().volume;
}
void AudioListener::SetVolume(float volume) {
    // Any non-finite value, even positive infinity, silences everything instead of reaching the
    // gains.
    L().volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0;
}

AudioListener* AudioListener::active() {
    auto& list = L().enabled;
    // Drops references that no longer point to a listener, so back() is a live one.
    std::erase_if(list, [](const Ref<AudioListener>& r) { return !r; });
    return list.empty() ? nullptr : list.back().get();
}

void AudioListener::OnEnable() {
    L().enabled.emplace_back(this);
}

void AudioListener::OnDisable() {
    auto& list = L().enabled;
    std::erase_if(list, [this](const Ref<AudioListener>& r) { return !r || r.get() == this; });
}

}  // namespace engine

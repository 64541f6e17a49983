/*
 * Keeps the list of live audio sources and routes sound calls to either an open device or the null
 * backend. Sources add and remove themselves as they are constructed and destroyed, and the frame
 * loop's audio hook ticks the active ones. Clips and sources reach the output through backend(),
 * which picks the target on each call, so a reference to it should not be kept across Init or
 * Shutdown.
 */
#include "engine/audio/Audio.h"

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/detail/AudioBackend.h"
#include "engine/audio/detail/MixerAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/loop/FrameLoop.h"

namespace engine {
namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> device;
    NullAudioBackend null;
    std::vector<AudioSource*> sources;
    uint64_t nextVoice = 1;
};

// Never destroyed: sources and clips may outlive the statics at process exit.
AudioState& A() {
    static AudioState* a = [] {
        auto* state = new AudioState;
        Statics::OnReset([] { Audio::Shutdown(); });
        return state;
    }();
    return *a;
}

}  // namespace

void Audio::Install() {
    FrameLoop::hooks().audioStep = &Audio::Step;
}

void Audio::Init(bool enableDevice) {
    // The old device is closed before another is opened. If Open yields nothing, device stays null
    // and backend() falls back to the null one.
    Shutdown();
    if (enableDevice) A().device = MixerAudioBackend::Open();
    Install();
}

void Audio::Shutdown() {
    A().device.reset();
}

bool Audio::deviceOpen() {
    return A().device != nullptr;
}
const char* Audio::backendName() {
    return backend().name();
}

AudioBackend& Audio::backend() {
    AudioState& a = A();
    return a.device ? *a.device : static_cast<AudioBackend&>(a.null);
}

void Audio::ForgetClip(uint64_t clipId) {
    backend().ForgetClip(clipId);
}
// Counting starts at 1, so 0, the id of an unfilled voice, is not handed out. Shutdown does not
// restart the count.
uint64_t Audio::NewVoiceId() {
    return A().nextVoice++;
}

void Audio::Register(AudioSource* source) {
    auto& list = A().sources;
    source->registryIndex_ = static_cast<int>(list.size());
    list.push_back(source);
}

// Removes in constant time by moving the last source into the gap. With four sources, removing
// index 1 moves index 3 there and leaves three. The -1 is written last because the source removed
// may itself be the last one.
void Audio::Unregister(AudioSource* source) {
    auto& list = A().sources;
    const int i = source->registryIndex_;
    if (i < 0 || i >= static_cast<int>(list.size())) return;
    list[i] = list.back();
    list[i]->registryIndex_ = i;
    list.pop_back();
    source->registryIndex_ = -1;
}

void Audio::Step() {
    const float dt = Time::unscaledDeltaTime();
    // Tick must not create or destroy sources, as that would change the vector during this loop.
    for (AudioSource* s : A().sources) {
        GameObject* go = s->gameObject();
        if (go && go->activeInHierarchy() && s->enabled()) s->Tick(dt);
    }
}

}  // namespace engine

#pragma once
#include <cstdint>

namespace engine {

class AudioClip;

// What renders the voices that sources keep track of. Voices are numbered by the caller; a
// backend that cannot play simply ignores them (the sources keep their timing either way).
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual void Start(uint64_t voice, const AudioClip& clip, bool loop, float gain) = 0;
    virtual void SetGain(uint64_t voice, float gain) = 0;
    virtual void Stop(uint64_t voice) = 0;
    // The clip is going away; drop what was made from it.
    virtual void ForgetClip(uint64_t clipId) = 0;
};

// No device: nothing is heard.
class NullAudioBackend final : public AudioBackend {
  public:
    const char* name() const override { return "null"; }
    void Start(uint64_t, const AudioClip&, bool, float) override {}
    void SetGain(uint64_t, float) override {}
    void Stop(uint64_t) override {}
    void ForgetClip(uint64_t) override {}
};

}  // namespace engine

#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/detail/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// SDL2_mixer on the sound device; each voice takes a mixer channel.
class MixerAudioBackend final : public AudioBackend {
  public:
    // The backend on an opened device, or null when none opens.
    static std::unique_ptr<MixerAudioBackend> Open();
    ~MixerAudioBackend() override;

    const char* name() const override { return "sdl_mixer"; }
    void Start(uint64_t voice, const AudioClip& clip, bool loop, float gain) override;
    void SetGain(uint64_t voice, float gain) override;
    void Stop(uint64_t voice) override;
    void ForgetClip(uint64_t clipId) override;

  private:
    MixerAudioBackend() = default;
    // The channel the voice still holds, or -1 (finished, or taken by a newer voice).
    int ChannelOf(uint64_t voice) const;
    Mix_Chunk* ChunkFor(const AudioClip& clip);

    std::unordered_map<uint64_t, Mix_Chunk*> chunks_;
    std::unordered_map<uint64_t, int> voiceChannel_;
    std::vector<uint64_t> channelVoice_;
};

}  // namespace engine

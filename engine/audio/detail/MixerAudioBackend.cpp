/*
 * Plays voices through SDL_mixer by pairing each caller-numbered voice with a mixer channel. Start
 * turns the clip into a cached chunk, takes a free channel and records the pairing in both
 * directions. Later calls go through ChannelOf, which accepts a pairing only while both directions
 * agree and the channel still plays. Nothing here is told when a channel finishes, so old pairings
 * stay until they are overwritten, stopped or swept out by Start.
 */
#include "engine/audio/detail/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 256;

// Clamps before scaling: a gain of 0.5 gives 64 of the mixer's 128 steps, and anything above 1
// gives 128.
int MixerVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No sound device: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info(std::string("No sound device: ") + Mix_GetError());
        // Balances the init above, since no backend exists yet whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend);
    // Sized by what the mixer granted, not by what was asked for; 0 marks a channel no voice has
    // taken.
    b->channelVoice_.assign(static_cast<size_t>(Mix_AllocateChannels(kStartChannels)), 0);
    Log::Info(std::string("Sound device open (") + SDL_GetCurrentAudioDriver() + ")");
    return b;
}

MixerAudioBackend::~MixerAudioBackend() {
    // The order matters: playback halts first, and the chunks are freed while the mixer is still
    // open.
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.id()); it != chunks_.end()) return it->second;
    // Through a WAV image, so the mixer converts the samples to the device's format.
    const std::vector<uint8_t> wav = clip.ToWav();
    // The final 1 makes the mixer close the RWops. The chunk holds its own converted samples, so
    // wav may go out of scope.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) Log::Warning("Clip " + clip.name() + " could not be loaded by the mixer: " + Mix_GetError());
    // A failed load is stored as null too, so the clip is tried and logged once and not at every
    // Start.
    chunks_[clip.id()] = chunk;
    return chunk;
}

int MixerAudioBackend::ChannelOf(uint64_t voice) const {
    auto it = voiceChannel_.find(voice);
    if (it == voiceChannel_.end()) return -1;
    const int ch = it->second;
    // If a newer voice took the channel, channelVoice_ names that one, and the older voice must
    // not change or halt it.
    if (ch < 0 || ch >= static_cast<int>(channelVoice_.size()) || channelVoice_[ch] != voice) return -1;
    return Mix_Playing(ch) ? ch : -1;
}

void MixerAudioBackend::Start(uint64_t voice, const AudioClip& clip, bool loop, float gain) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // No free channel: double the count and try once more, from 32 to 64 and so on until 256 is
    // reached.
    if (ch < 0 && static_cast<int>(channelVoice_.size()) < kMaxChannels) {
        channelVoice_.resize(
            static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(channelVoice_.size()) * 2)), 0);
        ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (ch < 0) return;  // every channel busy: this voice stays silent
    Mix_Volume(ch, MixerVolume(gain));
    channelVoice_[ch] = voice;
    voiceChannel_[voice] = ch;
    // Keep the map small: forget voices whose channel went to someone else.
    if (voiceChannel_.size() > channelVoice_.size() * 4)
        std::erase_if(voiceChannel_, [this](const auto& e) { return channelVoice_[e.second] != e.first; });
}

void MixerAudioBackend::SetGain(uint64_t voice, float gain) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixerVolume(gain));
}

void MixerAudioBackend::Stop(uint64_t voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
    voiceChannel_.erase(voice);
}

void MixerAudioBackend::ForgetClip(uint64_t clipId) {
    auto it = chunks_.find(clipId);
    if (it == chunks_.end()) return;
    if (it->second) Mix_FreeChunk(it->second);  // halts the channels playing it
    chunks_.erase(it);
}

}  // namespace engine

#pragma once
#include <cstdint>

namespace engine {

class AudioBackend;
class AudioSource;

// The sound service. Without a device (or when asked for none) a null backend keeps every
// source's timing, so isPlaying and playback time behave the same with and without sound.
class Audio {
  public:
    // Opens the sound device through SDL2_mixer when enableDevice and one opens, else the null
    // backend; installs the per-frame step (FrameLoop::hooks().audioStep).
    static void Init(bool enableDevice);
    // Back to the null backend; sources keep their state.
    static void Shutdown();
    static void Install();
    static bool deviceOpen();
    static const char* backendName();

    // Once per frame on unscaled time: delays, ends of clips, volumes (master, mute, distance).
    static void Step();

    // Called by clips and sources.
    static AudioBackend& backend();
    static void ForgetClip(uint64_t clipId);
    static uint64_t NewVoiceId();
    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
};

}  // namespace engine

#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear };

// Plays clips on its object: one main voice (Play, Stop, loop) plus overlapping one-shots.
// Playback runs on real time, so it goes on while the game's time scale is 0. A source is
// playing from Play (its delay included) until its clip ends; switching it off stops it.
class AudioSource : public Behaviour {
  public:
    ENGINE_CLONEABLE(AudioSource)
    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    // 0: heard the same everywhere; 1: fully positional.
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float d);
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float d);
    AudioRolloffMode rolloffMode() const { return rolloff_; }
    void SetRolloffMode(AudioRolloffMode mode) { rolloff_ = mode; }

    // (Re)starts the clip from its beginning.
    void Play() { PlayDelayed(0); }
    void PlayDelayed(float seconds);
    void Stop();
    // Plays a clip over whatever plays already, at volume × scale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);

    bool isPlaying() const;
    // Seconds into the main clip (0 while waiting for a delay or stopped).
    float time() const;

    // The gain the voices get now (master, mute, volume, distance).
    float EffectiveGain() const;

    // Moves the voices on by dt seconds (the audio step does this every frame).
    void Tick(float dt);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Voice {
        uint64_t id = 0;
        std::shared_ptr<AudioClip> clip;
        bool loop = false;
        float scale = 1;
        float delay = 0;     // seconds left before it starts
        float position = 0;  // seconds into the clip
        bool started = false;
    };
    void StartVoice(Voice& v, float gain);
    void StopVoice(Voice& v);
    bool Advance(Voice& v, float dt, float gain);  // false when the voice is done

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    bool playOnAwake_ = true;
    float spatialBlend_ = 0;
    float minDistance_ = 1;
    float maxDistance_ = 500;
    AudioRolloffMode rolloff_ = AudioRolloffMode::Logarithmic;
    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    int registryIndex_ = -1;
    friend class Audio;
};

}  // namespace engine

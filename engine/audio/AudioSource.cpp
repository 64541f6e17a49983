/*
 * Runs the voices of a source by its own clock and tells the audio backend when to start, stop or
 * change the gain of each. Play fills the single main voice and PlayOneShot appends to a list.
 * Tick then counts down delays, moves positions on and drops finished voices. Ends are decided
 * here from clip length, not reported by the backend.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/detail/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

AudioSource::AudioSource() {
    Audio::Register(this);
}

// Only settings are copied. Copied voices would share ids with the original, so stopping one
// source would silence the other, and the registry index must be the copy's own.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_),
      spatialBlend_(other.spatialBlend_),
      minDistance_(other.minDistance_),
      maxDistance_(other.maxDistance_),
      rolloff_(other.rolloff_) {
    Audio::Register(this);
}

AudioSource::~AudioSource() {
    Stop();
    Audio::Unregister(this);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
}
void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = Clamp01(blend);
}
void AudioSource::SetMinDistance(float d) {
    // A non-finite distance falls back to the default, and a negative one becomes 0.
    minDistance_ = std::isfinite(d) ? std::max(0.0f, d) : 1.0f;
}
void AudioSource::SetMaxDistance(float d) {
    maxDistance_ = std::isfinite(d) ? std::max(0.0f, d) : 500.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

float AudioSource::EffectiveGain() const {
    if (mute_) return 0;
    float gain = AudioListener::volume() * volume_;
    if (spatialBlend_ > 0 && transform()) {
        AudioListener* ear = AudioListener::active();
        const glm::vec3 at = ear ? ear->transform()->position() : glm::vec3(0);
        // The floor keeps the divisor above zero, and maxD is never below minD even when the
        // settings are crossed.
        const float minD = std::max(minDistance_, 1e-4f);
        const float maxD = std::max(maxDistance_, minD);
        // Distance stops counting at maxD, so logarithmic sound levels off at minD / maxD there,
        // while linear sound reaches 0 when maxD is above minD.
        const float d = std::min(glm::length(transform()->position() - at), maxD);
        float near = 1;
        if (rolloff_ == AudioRolloffMode::Logarithmic)
            near = d <= minD ? 1 : minD / d;
        else
            near = maxD > minD ? std::clamp(1 - (d - minD) / (maxD - minD), 0.0f, 1.0f) : 1;
        // Blends between flat and positional gain. Logarithmic with minimum 1 at distance 4 gives
        // near = 0.25, and a blend of 0.5 makes the factor 0.625.
        gain *= 1 + (near - 1) * spatialBlend_;
    }
    return gain;
}

void AudioSource::StartVoice(Voice& v, float gain) {
    v.started = true;
    Audio::backend().Start(v.id, *v.clip, v.loop, gain * v.scale);
}

void AudioSource::StopVoice(Voice& v) {
    // A voice still waiting for its delay was never given to the backend. The flag stays set, so
    // callers discard the voice afterwards.
    if (v.started) Audio::backend().Stop(v.id);
}

void AudioSource::PlayDelayed(float seconds) {
    if (!gameObject() || !gameObject()->activeInHierarchy() || !enabled()) {
        Log::Warning("Can not play a disabled audio source" +
                     (gameObject() ? " on \"" + gameObject()->name() + "\"" : std::string()));
        return;
    }
    // The old main voice ends even when there is no clip to replace it; one-shots play on.
    if (main_) StopVoice(*main_);
    main_.reset();
    if (!clip_) return;
    Voice v;
    v.id = Audio::NewVoiceId();
    v.clip = clip_;
    // Clip and loop are fixed per voice, so later SetClip or SetLoop calls apply from the next
    // Play.
    v.loop = loop_;
    v.delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    if (v.delay <= 0) StartVoice(v, EffectiveGain());
    main_ = std::move(v);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) return;
    if (!gameObject() || !gameObject()->activeInHierarchy() || !enabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    Voice v;
    v.id = Audio::NewVoiceId();
    v.clip = std::move(clip);
    v.scale = Clamp01(volumeScale);
    StartVoice(v, EffectiveGain());
    oneShots_.push_back(std::move(v));
}

void AudioSource::Stop() {
    if (main_) StopVoice(*main_);
    main_.reset();
    for (Voice& v : oneShots_) StopVoice(v);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    // One-shots do not count, but a main voice waiting for its delay does.
    return main_.has_value();
}

float AudioSource::time() const {
    return main_ && main_->started ? main_->position : 0;
}

bool AudioSource::Advance(Voice& v, float dt, float gain) {
    if (!v.started) {
        v.delay -= dt;
        if (v.delay > 0) return true;
        // Time left over after the delay goes into the clip: a delay of 0.010 with a step of 0.016
        // starts the voice at position 0.006.
        dt = -v.delay;
        v.delay = 0;
        StartVoice(v, gain);
    } else {
        Audio::backend().SetGain(v.id, gain * v.scale);
    }
    v.position += dt;
    const float len = v.clip->length();
    if (!v.loop && v.position >= len) {
        StopVoice(v);
        return false;
    }
    // A 2-second loop at 4.5 wraps to 0.5. An empty clip stays at 0, as fmod by zero would give
    // NaN.
    if (v.loop) v.position = len > 0 ? std::fmod(v.position, len) : 0;
    return true;
}

void AudioSource::Tick(float dt) {
    // Gain is worked out once per tick and shared; each voice applies its own scale.
    const float gain = EffectiveGain();
    if (main_ && !Advance(*main_, dt, gain)) main_.reset();
    std::erase_if(oneShots_, [&](Voice& v) { return !Advance(v, dt, gain); });
}

}  // namespace engine

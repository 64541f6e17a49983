#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Sound made by code: interleaved 16-bit samples at a sample rate. Clips are shared; the device
// copy (if any) is released with the clip.
class AudioClip {
  public:
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, int sampleRate, int channels,
                                                std::vector<int16_t> samples);
    // Samples in -1..1 (clamped).
    static std::shared_ptr<AudioClip> FromFloat(std::string name, int sampleRate, int channels,
                                                const std::vector<float>& samples);
    // A clip of `frames` frames whose samples (-1..1) are made when they are first read: a run
    // that never plays it for real (the silent backend needs only its length) never makes them.
    static std::shared_ptr<AudioClip> Deferred(std::string name, int sampleRate, int channels, size_t frames,
                                               std::function<std::vector<float>()> make);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int frequency() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Frames (one sample per channel each).
    int samples() const { return static_cast<int>(frames_); }
    float length() const { return static_cast<float>(samples()) / static_cast<float>(sampleRate_); }
    const std::vector<int16_t>& pcm() const;
    uint64_t id() const { return id_; }

    // The clip as the bytes of a WAV file.
    std::vector<uint8_t> ToWav() const;

  private:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
    std::string name_;
    int sampleRate_;
    int channels_;
    mutable std::vector<int16_t> pcm_;
    mutable std::function<std::vector<float>()> make_;
    size_t frames_ = 0;
    uint64_t id_;
};

}  // namespace engine

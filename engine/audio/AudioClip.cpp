/*
 * Holds 16-bit sample data, either given up front or produced by a callback on first use, and can
 * write it out as WAV bytes. The factories all go through the private constructor, which bounds
 * the format and assigns an id. Code that needs samples calls pcm(), which runs a pending callback
 * once and keeps the result, while the length comes from the frame count and triggers nothing.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/Audio.h"

namespace engine {
namespace {
std::atomic<uint64_t> g_nextClipId{1};

// Writes the lowest byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
// Copies exactly four characters without a terminator, so the tag must have at least four.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(std::max(1, sampleRate)),
      channels_(std::clamp(channels, 1, 8)),
      pcm_(std::move(samples)),
      id_(g_nextClipId++) {
    // A trailing partial frame cannot be played.
    pcm_.resize(pcm_.size() - pcm_.size() % static_cast<size_t>(channels_));
    // Seven samples on two channels are cut to six above, giving 3 frames.
    frames_ = pcm_.size() / static_cast<size_t>(channels_);
}

namespace {
std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // NaN and infinities become silence, since clamp would let NaN through to the integer
        // conversion. Scaling by 32767 keeps the range symmetric: -1 gives -32767, and 0.5 gives
        // 16384 after rounding.
        float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        pcm[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
    }
    return pcm;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, int sampleRate, int channels, size_t frames,
                                               std::function<std::vector<float>()> make) {
    // The constructor is private, so make_shared could not call it. It counts 0 frames from the
    // empty samples, and the announced count replaces that below.
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), sampleRate, channels, {}));
    clip->frames_ = frames;
    clip->make_ = std::move(make);
    return clip;
}

const std::vector<int16_t>& AudioClip::pcm() const {
    if (make_) {
        // The callback is taken out and make_ cleared before it runs, so it runs at most once and
        // whatever it captured is freed afterwards. A moved-from std::function is not guaranteed
        // to be empty, hence the explicit null.
        auto make = std::move(make_);
        make_ = nullptr;
        pcm_ = ToPcm16(make());
        // Exactly the frames announced: the length was already in use.
        pcm_.resize(frames_ * static_cast<size_t>(channels_), 0);
    }
    return pcm_;
}

AudioClip::~AudioClip() {
    Audio::ForgetClip(id_);
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, int sampleRate, int channels,
                                                std::vector<int16_t> samples) {
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), sampleRate, channels, std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, int sampleRate, int channels,
                                                const std::vector<float>& samples) {
    return FromPcm16(std::move(name), sampleRate, channels, ToPcm16(samples));
}

std::vector<uint8_t> AudioClip::ToWav() const {
    // Calling pcm() here makes deferred samples before any size is written.
    const uint32_t dataBytes = static_cast<uint32_t>(pcm().size() * sizeof(int16_t));
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The size field leaves out the first 8 bytes of the 44-byte header. For 100 stereo frames the
    // data is 400 bytes, this field 436 and the whole result 444.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, static_cast<uint16_t>(channels_));
    PutU32(out, static_cast<uint32_t>(sampleRate_));
    PutU32(out, static_cast<uint32_t>(sampleRate_ * channels_ * 2));
    PutU16(out, static_cast<uint16_t>(channels_ * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (int16_t s : pcm()) PutU16(out, static_cast<uint16_t>(s));
    return out;
}

}  // namespace engine

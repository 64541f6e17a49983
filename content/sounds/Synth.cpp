/*
 * Mixes synthesised tones and filtered noise into one float buffer whose length is fixed at
 * construction. Bell and Pluck layer several Tone calls, while Pad and Noise run their own sample
 * loops; each of them reaches the buffer through Add, which sums, so sounds may overlap freely.
 * Finish rescales the mix and gives the buffer away, so it has to be the last call on a Synth.
 */
#include "content/sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace grove::content {
namespace {
constexpr float kTau = 6.2831853f;
}  // namespace

float NoteHz(int semitonesFromA4) {
    // Twelve semitones double the frequency: 12 gives 880 Hz and -12 gives 220 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

size_t Synth::Frames(int sampleRate, float seconds) {
    // At least one frame, because Add takes a remainder by the buffer size.
    return static_cast<size_t>(std::max(1.0f, seconds * static_cast<float>(sampleRate)));
}

Synth::Synth(int sampleRate, float seconds, bool loop)
    : rate_(sampleRate), loop_(loop), buffer_(Frames(sampleRate, seconds), 0.0f) {}

void Synth::Add(int64_t index, float value) {
    const int64_t n = static_cast<int64_t>(buffer_.size());
    // The remainder keeps the sign of the index, hence the second step: with n = 100, index -1
    // becomes -1, then 99.
    if (loop_) index = ((index % n) + n) % n;
    if (index < 0 || index >= n) return;
    buffer_[static_cast<size_t>(index)] += value;
}

void Synth::Tone(float start, float length, float freq, float amp, float attack, float decay, float freqEnd,
                 float warmth) {
    if (freqEnd <= 0) freqEnd = freq;
    const int64_t first = static_cast<int64_t>(start * rate_);
    const int64_t count = static_cast<int64_t>(length * rate_);
    const float dt = 1.0f / static_cast<float>(rate_);
    float phase = 0;
    for (int64_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) * dt;
        float f = freq + (freqEnd - freq) * (t / length);
        // Phase is summed step by step rather than computed from f * t, so the wave stays
        // continuous while the frequency glides.
        phase += kTau * f * dt;
        float env = attack > 0 && t < attack ? t / attack : 1.0f;
        // Decay is counted from the end of the attack: with attack 0.002 and decay 0.5, the level
        // at t = 0.502 is 1/e. A decay of 0 holds the level.
        env *= decay > 0 ? std::exp(-(t - std::min(t, attack)) / decay) : 1.0f;
        // The last few milliseconds fade, so a cut never clicks.
        float tail = std::min(1.0f, (length - t) / 0.004f);
        float s =
            std::sin(phase) + warmth * 0.5f * std::sin(2 * phase) + warmth * 0.25f * std::sin(3 * phase);
        Add(first + i, amp * env * tail * s);
    }
}

void Synth::Bell(float start, float freq, float amp, float decay) {
    // After five decay times the level is under 1%, so ending the partial there is barely heard.
    Tone(start, decay * 5, freq, amp, 0.002f, decay, 0, 0.0f);
    Tone(start, decay * 3, freq * 2.76f, amp * 0.35f, 0.002f, decay * 0.45f, 0, 0.0f);
    Tone(start, decay * 2, freq * 5.4f, amp * 0.12f, 0.002f, decay * 0.2f, 0, 0.0f);
}

void Synth::Pluck(float start, float freq, float amp, float decay) {
    Tone(start, decay * 5, freq, amp, 0.003f, decay, 0, 0.35f);
    Tone(start, decay * 2, freq * 4, amp * 0.08f, 0.002f, decay * 0.15f, 0, 0.0f);
}

void Synth::Pad(float start, float length, float freq, float amp) {
    const int64_t first = static_cast<int64_t>(start * rate_);
    const float total = length + 0.8f;
    const int64_t count = static_cast<int64_t>(total * rate_);
    const float dt = 1.0f / static_cast<float>(rate_);
    // The attack takes at most 40% of the length, so full level is reached before the release
    // starts: a 1 s note rises for 0.4 s, a 2 s note for 0.6 s.
    const float attack = std::min(0.6f, length * 0.4f);
    float phase = 0;
    for (int64_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) * dt;
        float f = freq * (1.0f + 0.002f * std::sin(kTau * 4.5f * t));
        phase += kTau * f * dt;
        float env =
            t < attack ? t / attack : (t < length ? 1.0f : std::max(0.0f, 1.0f - (t - length) / 0.8f));
        // Smoothstep flattens the ramp at both ends, removing the corners of the linear envelope.
        env = env * env * (3 - 2 * env);
        float s = std::sin(phase) + 0.18f * std::sin(2 * phase) + 0.06f * std::sin(3 * phase);
        Add(first + i, amp * env * s);
    }
}

void Synth::Noise(float start, float length, float amp, float cutoff, float cutoffEnd, float attack,
                  float decay) {
    const int64_t first = static_cast<int64_t>(start * rate_);
    const int64_t count = static_cast<int64_t>(length * rate_);
    const float dt = 1.0f / static_cast<float>(rate_);
    float low = 0;
    for (int64_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) * dt;
        // The state carries over between calls, so successive noises differ, yet the same sequence
        // of calls on a new Synth repeats exactly.
        noiseState_ = noiseState_ * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly and map to -1 up to just below 1.
        float white = static_cast<float>(noiseState_ >> 8) / 8388608.0f - 1.0f;
        float fc = cutoff + (cutoffEnd - cutoff) * (t / length);
        float k = 1.0f - std::exp(-kTau * fc * dt);
        low += k * (white - low);
        float env = attack > 0 && t < attack ? t / attack : 1.0f;
        env *= decay > 0 ? std::exp(-(t - std::min(t, attack)) / decay) : 1.0f;
        env *= std::min(1.0f, (length - t) / 0.004f);
        Add(first + i, amp * env * low);
    }
}

std::vector<float> Synth::Finish(float peak) {
    float max = 0;
    for (float v : buffer_) max = std::max(max, std::abs(v));
    // A silent buffer stays as it is, which avoids dividing by zero.
    if (max > 0)
        for (float& v : buffer_) v *= peak / max;
    if (!loop_) {
        // The fade lasts 4 ms (176 frames at 44100 Hz), capped at half the buffer so the two ramps
        // never overlap. A loop skips it, as it would dip at the seam.
        const size_t fade = std::min(buffer_.size() / 2, static_cast<size_t>(rate_ / 250));
        for (size_t i = 0; i < fade; ++i) {
            float g = static_cast<float>(i) / static_cast<float>(fade);
            buffer_[i] *= g;
            buffer_[buffer_.size() - 1 - i] *= g;
        }
    }
    return std::move(buffer_);
}

}  // namespace grove::content

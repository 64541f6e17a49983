#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace grove::content {

// A small additive synthesiser for the game's clips: soft-edged tones, bells, plucks and shaped
// noise mixed into one mono buffer. Positions past the end wrap to the start when the buffer is
// a loop, so release tails carry over the seam.
class Synth {
  public:
    Synth(int sampleRate, float seconds, bool loop = false);
    // The frames of a clip of that length.
    static size_t Frames(int sampleRate, float seconds);

    int sampleRate() const { return rate_; }
    float seconds() const { return static_cast<float>(buffer_.size()) / static_cast<float>(rate_); }

    // A tone gliding from `freq` to `freqEnd` with a linear attack and an exponential decay
    // (seconds to fall to 1/e); `warmth` adds the 2nd and 3rd harmonics.
    void Tone(float start, float length, float freq, float amp, float attack, float decay, float freqEnd = 0,
              float warmth = 0.2f);
    // A bell: inharmonic partials, the higher ones fading faster.
    void Bell(float start, float freq, float amp, float decay);
    // A soft plucked string (decaying tone with a little brightness at the start).
    void Pluck(float start, float freq, float amp, float decay);
    // A held pad note: slow attack and release, gentle vibrato.
    void Pad(float start, float length, float freq, float amp);
    // Noise through a one-pole low-pass whose cutoff glides from `cutoff` to `cutoffEnd` (Hz).
    void Noise(float start, float length, float amp, float cutoff, float cutoffEnd, float attack,
               float decay);

    // Scales the buffer so its peak is `peak`, with a short fade at both ends unless it loops.
    std::vector<float> Finish(float peak);

  private:
    void Add(int64_t index, float value);
    int rate_;
    bool loop_;
    std::vector<float> buffer_;
    uint32_t noiseState_ = 0x1234567u;
};

// Hz of a note by its number of semitones from A4.
float NoteHz(int semitonesFromA4);

}  // namespace grove::content

// The game's sounds, made when first played: soft sine and bell timbres, short envelopes, nothing above
// a gentle peak; the music is a slow eight-bar loop in C major.
#include "content/sounds/Sounds.h"

#include <functional>
#include <map>

#include "content/sounds/Synth.h"
#include "engine/scene/Resources.h"

namespace grove::content {
namespace {

constexpr int kRate = 44100;
constexpr int kMusicRate = 22050;
// Effects stay well under full scale so several together never clip.
constexpr float kEffectPeak = 0.5f;

// Semitones from A4.
constexpr int C4 = -9, D4 = -7, E4 = -5, F4 = -4, G4 = -2, A4 = 0, C5 = 3, D5 = 5, E5 = 7, G5 = 10, A5 = 12,
              C6 = 15, E6 = 19, G6 = 22, B6 = 26;

std::vector<float> Click(float seconds) {
    Synth s(kRate, seconds);
    s.Tone(0, 0.05f, 1300, 0.6f, 0.001f, 0.012f, 900, 0.0f);
    s.Tone(0, 0.06f, 320, 0.4f, 0.001f, 0.02f, 260, 0.1f);
    return s.Finish(0.4f);
}

std::vector<float> BranchGet(float seconds) {
    Synth s(kRate, seconds);
    s.Pluck(0, NoteHz(E5), 0.7f, 0.04f);
    s.Pluck(0.03f, NoteHz(A5), 0.45f, 0.035f);
    return s.Finish(0.38f);
}

std::vector<float> GoldGet(float seconds) {
    Synth s(kRate, seconds);
    s.Bell(0, NoteHz(G6) * 0.5f, 0.6f, 0.08f);
    s.Bell(0.05f, NoteHz(C6), 0.5f, 0.1f);
    return s.Finish(0.4f);
}

std::vector<float> Order(float seconds) {
    Synth s(kRate, seconds);
    s.Bell(0, NoteHz(G5), 0.6f, 0.14f);
    s.Bell(0.09f, NoteHz(C6), 0.6f, 0.16f);
    s.Bell(0.18f, NoteHz(E6), 0.55f, 0.22f);
    s.Noise(0.0f, 0.12f, 0.12f, 6000, 3000, 0.002f, 0.03f);
    return s.Finish(kEffectPeak);
}

std::vector<float> Upgrade(float seconds) {
    Synth s(kRate, seconds);
    const int notes[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i) s.Tone(0.06f * i, 0.35f, NoteHz(notes[i]), 0.5f, 0.004f, 0.09f, 0, 0.3f);
    s.Bell(0.24f, NoteHz(G6), 0.25f, 0.12f);
    s.Noise(0.2f, 0.3f, 0.08f, 7000, 9000, 0.02f, 0.08f);
    return s.Finish(kEffectPeak);
}

std::vector<float> Reward(float seconds) {
    Synth s(kRate, seconds);
    const int notes[] = {C5, E5, G5, C6, E6};
    for (int i = 0; i < 5; ++i) s.Bell(0.07f * i, NoteHz(notes[i]), 0.5f, 0.2f);
    s.Pad(0.0f, 0.5f, NoteHz(C4), 0.18f);
    s.Pad(0.0f, 0.5f, NoteHz(G4), 0.12f);
    s.Noise(0.3f, 0.6f, 0.05f, 8000, 10000, 0.05f, 0.2f);
    return s.Finish(kEffectPeak);
}

std::vector<float> Victory(float seconds) {
    Synth s(kRate, seconds);
    const int run[] = {C5, E5, G5};
    for (int i = 0; i < 3; ++i) s.Tone(0.14f * i, 0.3f, NoteHz(run[i]), 0.45f, 0.01f, 0.12f, 0, 0.35f);
    s.Tone(0.42f, 1.2f, NoteHz(C6), 0.5f, 0.02f, 0.45f, 0, 0.35f);
    for (int n : {C4, E4, G4}) s.Pad(0.42f, 0.7f, NoteHz(n), 0.15f);
    s.Bell(0.42f, NoteHz(E6), 0.2f, 0.3f);
    return s.Finish(kEffectPeak);
}

std::vector<float> MapExpand(float seconds) {
    Synth s(kRate, seconds);
    s.Noise(0, 0.8f, 0.5f, 300, 2400, 0.3f, 0.35f);
    s.Bell(0.35f, NoteHz(G5), 0.35f, 0.2f);
    s.Bell(0.45f, NoteHz(C6), 0.35f, 0.25f);
    return s.Finish(kEffectPeak);
}

std::vector<float> DrawingGet(float seconds) {
    Synth s(kRate, seconds);
    s.Noise(0, 0.06f, 0.35f, 5000, 2500, 0.003f, 0.02f);
    s.Bell(0.05f, NoteHz(E6), 0.45f, 0.12f);
    s.Bell(0.13f, NoteHz(B6), 0.4f, 0.16f);
    return s.Finish(0.45f);
}

// A woody knock and a rustle of leaves; the three variants differ in pitch.
std::vector<float> TreeHit(float pitch, float seconds) {
    Synth s(kRate, seconds);
    s.Tone(0, 0.16f, 180 * pitch, 0.8f, 0.002f, 0.045f, 110 * pitch, 0.25f);
    s.Noise(0, 0.05f, 0.35f, 1500, 700, 0.001f, 0.015f);
    s.Noise(0.02f, 0.3f, 0.18f, 2600, 1800, 0.03f, 0.09f);
    return s.Finish(0.45f);
}

// Eight bars at 84 beats a minute: C, Am, F, G, two bars each; pad chords, a soft bass and a
// pentatonic melody of plucks. Tails wrap over the end so the loop has no seam.
constexpr float kBeat = 60.0f / 84.0f;
constexpr float kBar = kBeat * 4;

std::vector<float> Background(float seconds) {
    const float beat = kBeat;
    const float bar = kBar;
    Synth s(kMusicRate, seconds, true);
    struct Chord {
        int root;
        int third;
        int fifth;
    };
    const Chord chords[] = {{C4, E4, G4}, {A4 - 12, C4, E4}, {F4 - 12, A4 - 12, C4}, {G4 - 12, G4 - 8, D4}};
    for (int c = 0; c < 4; ++c) {
        float at = bar * 2 * static_cast<float>(c);
        const Chord& k = chords[c];
        for (int n : {k.root, k.third, k.fifth}) s.Pad(at, bar * 2 - 0.2f, NoteHz(n), 0.1f);
        for (int b = 0; b < 4; ++b)
            s.Pluck(at + bar * 0.5f * static_cast<float>(b), NoteHz(k.root - 12), 0.22f, 0.35f);
    }
    // The melody, one note per beat where the pattern has one (0 = rest).
    const int melody[32] = {E5, 0, G5, 0, A5, G5, E5, 0,  C5, 0, E5, 0, D5, C5, A4, 0,
                            C5, 0, D5, 0, E5, 0,  G5, E5, D5, 0, G4, 0, D5, 0,  0,  0};
    for (int i = 0; i < 32; ++i)
        if (melody[i] != 0) s.Pluck(beat * static_cast<float>(i), NoteHz(melody[i]), 0.16f, 0.3f);
    return s.Finish(0.55f);
}

// A clip's length is known before it is made, so a silent run never has to make it.
struct Maker {
    float seconds;
    std::function<std::vector<float>(float seconds)> make;
};

const std::map<std::string, Maker>& Makers() {
    static const std::map<std::string, Maker> makers = {
        {"background", {kBar * 8, Background}},
        {"click", {0.08f, Click}},
        {"upgrade", {0.8f, Upgrade}},
        {"order", {0.9f, Order}},
        {"reward", {1.2f, Reward}},
        {"victory", {1.8f, Victory}},
        {"map_expand", {1.1f, MapExpand}},
        {"drawing_get", {0.7f, DrawingGet}},
        {"branch_get", {0.22f, BranchGet}},
        {"gold_get", {0.45f, GoldGet}},
        {"tree_hit_0", {0.35f, [](float seconds) { return TreeHit(1.0f, seconds); }}},
        {"tree_hit_1", {0.35f, [](float seconds) { return TreeHit(1.12f, seconds); }}},
        {"tree_hit_2", {0.35f, [](float seconds) { return TreeHit(0.9f, seconds); }}},
    };
    return makers;
}

}  // namespace

const std::vector<std::string>& SoundKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const auto& [key, maker] : Makers()) k.push_back(key);
        return k;
    }();
    return keys;
}

std::shared_ptr<engine::AudioClip> MakeSound(const std::string& key) {
    auto it = Makers().find(key);
    if (it == Makers().end()) return nullptr;
    int rate = key == "background" ? kMusicRate : kRate;
    const Maker& maker = it->second;
    return engine::AudioClip::Deferred(key, rate, 1, Synth::Frames(rate, maker.seconds),
                                       [maker] { return maker.make(maker.seconds); });
}

void RegisterSounds() {
    // Each clip is made when it is first played.
    for (const std::string& key : SoundKeys())
        engine::Resources::RegisterLazy<engine::AudioClip>("Audio/" + key, [key] { return MakeSound(key); });
}

}  // namespace grove::content

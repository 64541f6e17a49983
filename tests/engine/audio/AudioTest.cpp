/*
 * Drives one audio source through clip conversion, playback timing and gain by stepping the engine
 * clock and reading back what the source reports. The fixture starts on the null backend with a
 * source that has no clip; a test then sets a clip, plays it and advances time. The playback
 * position follows real time rather than scaled time, and the last test repeats the timing checks
 * after asking for a device.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

using grove::testing::EngineFixture;
using namespace engine;

std::shared_ptr<AudioClip> Tone(float seconds, int rate = 22050) {
    // The count is cut to whole samples: 0.5 s at 22050 gives 11025.
    std::vector<float> s(static_cast<size_t>(seconds * static_cast<float>(rate)));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(static_cast<float>(i) * 0.1f);
    return AudioClip::FromFloat("tone", rate, 1, s);
}

class AudioTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Audio::Init(false);
        go = GameObject::Create("sound");
        src = go->AddComponent<AudioSource>();
        // Off, so that only an explicit Play starts sound until a test turns it on.
        src->SetPlayOnAwake(false);
    }
    GameObject* go = nullptr;
    AudioSource* src = nullptr;
};

TEST_F(AudioTest, ClipsKeepTheirLengthAndWriteAWavImage) {
    // 8001 interleaved samples make 4000 stereo frames, 0.5 s at 8000; the leftover is dropped, so
    // the image holds 8000 two-byte samples after its 44-byte header.
    auto clip = AudioClip::FromPcm16("pair", 8000, 2, std::vector<int16_t>(8001, 1000));
    EXPECT_EQ(clip->samples(), 4000) << "the odd sample is not a whole frame";
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    auto wav = clip->ToWav();
    ASSERT_EQ(wav.size(), 44u + 8000 * 2);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(wav[22], 2) << "channels";
    // Out-of-range floats are clamped to full scale and NaN becomes silence.
    auto loud = AudioClip::FromFloat("loud", 8000, 1, {2.0f, -2.0f, NAN});
    EXPECT_EQ(loud->pcm(), (std::vector<int16_t>{32767, -32767, 0}));
}

TEST_F(AudioTest, NullBackendKeepsPlayingForTheClipsLength) {
    EXPECT_STREQ(Audio::backendName(), "null");
    src->SetClip(Tone(0.5f));
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    AdvanceSeconds(0.25);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.25f, 0.02f);
    // 0.55 s in all, past the 0.5 s end, where the position goes back to 0.
    AdvanceSeconds(0.3);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->time(), 0);
}

TEST_F(AudioTest, DelayLoopStopAndRealTime) {
    src->SetClip(Tone(0.2f));
    src->PlayDelayed(0.5f);
    EXPECT_TRUE(src->isPlaying()) << "a delayed source counts as playing";
    Time::SetTimeScale(0);  // sound runs on real time
    AdvanceSeconds(0.4);
    EXPECT_EQ(src->time(), 0);
    // 0.6 s after the call, so 0.1 s into the clip; the next step reaches 0.8 s, past the end at
    // 0.7 s.
    AdvanceSeconds(0.2);
    EXPECT_GT(src->time(), 0);
    AdvanceSeconds(0.2);
    EXPECT_FALSE(src->isPlaying());

    src->SetLoop(true);
    src->Play();
    // Fifteen passes of a 0.2 s clip: the position wraps instead of growing.
    AdvanceSeconds(3);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_LT(src->time(), 0.2f);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndDisabledSourcesStop) {
    src->SetClip(Tone(1));
    src->Play();
    src->PlayOneShot(Tone(0.1f));
    // A null clip must be ignored without disturbing the sound already playing.
    src->PlayOneShot(nullptr);
    AdvanceSeconds(0.2);
    EXPECT_TRUE(src->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "disabled audio source"));
    src->SetPlayOnAwake(true);
    go->SetActive(true);
    EXPECT_TRUE(src->isPlaying()) << "play on awake starts it again";
}

TEST_F(AudioTest, GainFollowsMasterMuteAndDistance) {
    src->SetVolume(0.8f);
    EXPECT_FLOAT_EQ(src->EffectiveGain(), 0.8f);
    AudioListener::SetVolume(0);
    EXPECT_EQ(src->EffectiveGain(), 0) << "the ad pause silences everything";
    AudioListener::SetVolume(1);
    src->SetMute(true);
    EXPECT_EQ(src->EffectiveGain(), 0);
    src->SetMute(false);

    GameObject* ear = GameObject::Create("ear");
    ear->AddComponent<AudioListener>();
    ear->transform()->SetPosition({100, 0, 0});
    src->SetSpatialBlend(1);
    src->SetMinDistance(20);
    // Minimum distance over distance: 20 / 100 scales 0.8 to 0.16.
    EXPECT_NEAR(src->EffectiveGain(), 0.8f * 20 / 100, 1e-5f) << "logarithmic roll-off";
    ear->transform()->SetPosition({10, 0, 0});
    EXPECT_FLOAT_EQ(src->EffectiveGain(), 0.8f) << "full volume inside the minimum distance";
    src->SetRolloffMode(AudioRolloffMode::Linear);
    src->SetMaxDistance(120);
    ear->transform()->SetPosition({70, 0, 0});
    // Linear roll-off falls from 1 at 20 to 0 at 120, so 70 gives (120 - 70) / (120 - 20) = 0.5.
    EXPECT_NEAR(src->EffectiveGain(), 0.8f * 0.5f, 1e-5f);
    src->SetSpatialBlend(0.5f);
    // Half blend mixes the flat gain 1 with the distance gain 0.5, giving 0.75.
    EXPECT_NEAR(src->EffectiveGain(), 0.8f * 0.75f, 1e-5f);
}

// The dummy driver of the test environment may open a device; either way timing is the same.
TEST_F(AudioTest, DeviceBackendKeepsTheSameTiming) {
    Audio::Init(true);
    auto clip = Tone(0.3f);
    src->SetClip(clip);
    src->Play();
    AdvanceSeconds(0.2);
    EXPECT_TRUE(src->isPlaying());
    AdvanceSeconds(0.2);
    EXPECT_FALSE(src->isPlaying());
    src->SetLoop(true);
    src->Play();
    clip.reset();
    src->SetClip(nullptr);  // the clip goes while a voice still holds it
    AdvanceSeconds(0.5);
    EXPECT_TRUE(src->isPlaying());
    // Looping must carry on by the clock once the device is gone.
    Audio::Shutdown();
    EXPECT_FALSE(Audio::deviceOpen());
    AdvanceSeconds(0.1);
    EXPECT_TRUE(src->isPlaying());
}

}  // namespace

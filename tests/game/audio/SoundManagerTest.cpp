// Music, pooled effects, the sound table, the mute switches across a restart, the positional
// players and the settings buttons.
#include <gtest/gtest.h>

#include "../config/TableFixture.h"
#include "engine/audio/Audio.h"
#include "engine/core/Statics.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "game/audio/Sound2D.h"
#include "game/audio/Sound3D.h"
#include "game/audio/SoundManager.h"

namespace grove::testing {
namespace {

// A mono clip at 8000 samples a second. Its length is the sample count over the rate, so 0.5 s
// takes 4000 samples.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds) {
    return engine::AudioClip::FromFloat(name, 8000, 1,
                                        std::vector<float>(static_cast<size_t>(8000 * seconds), 0.2f));
}

// Runs the sound manager on a small table and short generated clips. The save stays in dataDir
// across Restart, so switches set before it can be read after it.
class SoundManagerTest : public TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        engine::PlayerPrefs::Open(dataDir);
        engine::Audio::Init(false);
        engine::Tweens::Install();
        // The columns are key, clip path, delay in seconds, volume and loop. The chime registered
        // below has no row, and the row called missing has no clip, so both gaps can be tested.
        SetTable("SoundTemplate", {{"background", "Audio/music", "0", "0.6", "true"},
                                   {"click", "Audio/click", "0.2", "0.8", "false"},
                                   {"missing", "Audio/nowhere", "0", "1", "false"}});
        for (auto [path, seconds] :
             {std::pair{"Audio/music", 4.0f}, {"Audio/click", 0.5f}, {"Audio/chime", 0.5f}})
            engine::Resources::Register<engine::AudioClip>(path, Clip(path, seconds));
        // Fetched last, once the save, the audio, the tweens, the table and the clips are in
        // place.
        sound = SoundManager::Instance();
    }
    void TearDown() override {
        engine::Audio::Shutdown();
        engine::PlayerPrefs::Close();
        TableFixture::TearDown();
    }
    // What a restart does to the process: every cache forgotten, the save read again.
    void Restart() {
        engine::PlayerPrefs::Close();
        engine::ResetEngineState();
        engine::Audio::Init(false);
        engine::Tweens::Install();
        engine::PlayerPrefs::Open(dataDir);
        // Taken anew, since the pointer from before the reset belongs to the old state.
        sound = SoundManager::Instance();
    }
    SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, MusicFadesInLoopsAndIsNotRestarted) {
    // Fades in over 0.3 s from silence to the row's own volume of 0.6, not to full volume.
    sound->PlayBackground("background", 0.3f);
    engine::AudioSource* music = sound->GetBackground();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop());
    EXPECT_EQ(music->clip()->name(), "Audio/music");
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
    float at = music->time();
    // Asking for the music that is already playing must change nothing; a restart would send both
    // the volume and the time back to 0.
    sound->PlayBackground("background", 0.3f);
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
    EXPECT_FLOAT_EQ(music->time(), at);
    sound->StopBackground();
    // The source is gone within the same call, with no fade to wait for.
    EXPECT_EQ(sound->GetBackground(), nullptr);
    EXPECT_EQ(sound->lastClipResName(), "");
}

TEST_F(SoundManagerTest, TableRowsAndTheDefaultPath) {
    std::string path;
    // These starting values differ from the expected results, so the checks show that the call
    // writes each output.
    bool loop = true;
    float delay = -1, volume = -1;
    EXPECT_TRUE(SoundManager::GetAudioSourceTemp("click", path, loop, delay, volume));
    EXPECT_EQ(path, "Audio/click");
    EXPECT_FALSE(loop);
    EXPECT_FLOAT_EQ(delay, 0.2f);
    EXPECT_FLOAT_EQ(volume, 0.8f);
    // Without a row the key is looked for under Audio/ and plays once, with no delay and at full
    // volume.
    EXPECT_TRUE(SoundManager::GetAudioSourceTemp("chime", path, loop, delay, volume));
    EXPECT_EQ(path, "Audio/chime");
    EXPECT_FALSE(loop);
    EXPECT_FLOAT_EQ(delay, 0.0f);
    EXPECT_FLOAT_EQ(volume, 1.0f);
    EXPECT_FALSE(SoundManager::GetAudioSourceTemp("", path, loop, delay, volume));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "音效Key为空。输入错误"));
    EXPECT_EQ(sound->PlayEffect(""), nullptr);

    // A row whose clip does not exist: warned, and the player stays idle.
    engine::AudioSource* player = sound->PlayEffect("missing");
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "未找到音效文件{Audio/nowhere}"));

    // The table's delay holds the start back.
    engine::AudioSource* click = sound->PlayEffect("click");
    // A player counts as playing while it waits. At 0.1 s the delay of 0.2 s still holds it at 0;
    // at 0.3 s it has begun.
    EXPECT_TRUE(click->isPlaying());
    AdvanceSeconds(0.1);
    EXPECT_FLOAT_EQ(click->time(), 0.0f);
    AdvanceSeconds(0.2);
    EXPECT_GT(click->time(), 0.0f);
    EXPECT_FLOAT_EQ(click->volume(), 0.8f);
}

TEST_F(SoundManagerTest, OverlappingEffectsGrowThePoolThenReuseTheFirstIdle) {
    std::vector<engine::AudioSource*> players;
    // No time passes between the calls, so no player is idle and each effect needs a new one.
    for (int i = 0; i < 10; ++i) players.push_back(sound->PlayEffect("chime"));
    EXPECT_EQ(sound->pool().players().size(), 10u);
    for (size_t i = 0; i < players.size(); ++i) {
        EXPECT_EQ(players[i]->gameObject()->name(), AudioSourcePool::kChildName);
        EXPECT_EQ(players[i]->transform()->parent(), sound->transform());
        for (size_t j = 0; j < i; ++j) EXPECT_NE(players[i], players[j]);
    }
    // Ids count up from 1 in a fresh manager, so the tenth effect has id 10.
    EXPECT_TRUE(sound->IsEffectPlaying(10));
    AdvanceSeconds(0.7);
    EXPECT_FALSE(sound->IsEffectPlaying(10));
    // Finished ones leave the registry.
    EXPECT_EQ(sound->QueryEffect(3), nullptr);
    // After 0.7 s the clips of 0.5 s have ended and all ten players are idle, so the first is
    // taken and the pool does not grow.
    EXPECT_EQ(sound->PlayEffect("chime"), players[0]);
    EXPECT_EQ(sound->pool().players().size(), 10u);
    int id = sound->lastEffectId();
    EXPECT_GT(sound->GetSoundTime(id), -1.0f);
    sound->StopEffect(id);
    EXPECT_FALSE(players[0]->isPlaying());
}

TEST_F(SoundManagerTest, MutingEffectsMutesEveryPlayerAtOnce) {
    engine::AudioSource* playing = sound->PlayEffect("chime");
    // Reaches the effects already under way, which run on silently instead of stopping, so
    // unmuting lets the rest of them be heard.
    SoundManager::SetIsSoundEffectMute(true);
    EXPECT_TRUE(playing->mute());
    EXPECT_TRUE(playing->isPlaying());
    // Key effects are refused while muted; path effects play muted.
    EXPECT_EQ(sound->PlayEffect("chime"), nullptr);
    engine::AudioSource* byPath = sound->PlayEffect("Audio/chime", false, 0, 1);
    EXPECT_TRUE(byPath->mute());
    SoundManager::SetIsSoundEffectMute(false);
    EXPECT_FALSE(playing->mute());
    EXPECT_FALSE(byPath->mute());
    // The music has its own switch, and muted effects do not silence it.
    SoundManager::SetIsSoundEffectMute(true);
    sound->PlayBackground("background", 0);
    ASSERT_NE(sound->GetBackground(), nullptr);
    EXPECT_FALSE(sound->GetBackground()->mute());
    SoundManager::SetIsBackgroundMute(true);
    EXPECT_TRUE(sound->GetBackground()->mute());
}

TEST_F(SoundManagerTest, BothSwitchesSurviveARestart) {
    SoundManager::SetIsSoundEffectMute(true);
    SoundManager::SetIsBackgroundMute(true);
    Restart();
    // Read back from the save before anything else has asked.
    EXPECT_EQ(sound->PlayEffect("chime"), nullptr);
    EXPECT_TRUE(SoundManager::IsSoundEffectMute());
    EXPECT_TRUE(SoundManager::IsBackgroundMute());
    // The switch is saved as 1 under this key. Under another name, the choice in existing saves
    // would be forgotten.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsSoundEffectMute", 0), 1);
    SoundManager::SetIsSoundEffectMute(false);
    Restart();
    EXPECT_FALSE(SoundManager::IsSoundEffectMute());
    // Only the effects switch was changed, so the music stays muted through the second restart as
    // well.
    EXPECT_TRUE(SoundManager::IsBackgroundMute());
    EXPECT_NE(sound->PlayEffect("chime"), nullptr);
}

TEST_F(SoundManagerTest, PositionalEffects) {
    engine::GameObject* tree = engine::GameObject::Create("Tree");
    tree->transform()->SetPosition({3, 0, 4});
    // Given a transform, the player becomes its child and moves with it; given a point, as below,
    // it is placed there and uses the default distance unless told otherwise.
    engine::AudioSource* attached = sound->PlayEffect(tree->transform(), "chime", 20);
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(attached->transform()->parent(), tree->transform());
    EXPECT_EQ(attached->transform()->position(), glm::vec3(3, 0, 4));
    EXPECT_FLOAT_EQ(attached->spatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(attached->minDistance(), 20.0f);
    engine::AudioSource* placed = sound->PlayEffect(glm::vec3(-2, 1, 0), "chime");
    EXPECT_EQ(placed->transform()->position(), glm::vec3(-2, 1, 0));
    EXPECT_FLOAT_EQ(placed->minDistance(), SoundManager::kDefaultMinDistance);
    // Finished positional players are taken away.
    engine::Ref<engine::AudioSource> a(attached), b(placed);
    AdvanceSeconds(0.7);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

TEST_F(SoundManagerTest, Sound3DRemovesItsObjectTheFrameAfterItEnds) {
    auto* players = engine::GameObject::Create("Facade")->AddComponent<Sound3D>();
    EXPECT_EQ(Sound3D::Instance.get(), players);
    // Returns an id instead of a player, and 0 when there is no such clip, as the last check
    // shows.
    int id = players->PlayEffect({1, 2, 3}, "Audio/chime", 5, false, 0, 1, "knock");
    ASSERT_NE(id, 0);
    engine::Ref<engine::AudioSource> source(players->QueryEffect(id));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->gameObject()->name(), "knock");
    EXPECT_EQ(source->transform()->position(), glm::vec3(1, 2, 3));
    int frames = 0;
    // Steps one frame at a time to stop right where the sound ends. The limit of 120 frames keeps
    // a sound that does not end from hanging the test.
    while (source && source->isPlaying() && frames < 120) {
        StepFrames(1);
        ++frames;
    }
    ASSERT_TRUE(source);  // silent now, taken away on the next frame
    StepFrames(1);
    EXPECT_FALSE(source);
    EXPECT_FALSE(players->IsEffectPlaying(id));
    EXPECT_EQ(players->PlayEffect({0, 0, 0}, "Audio/none"), 0);
}

TEST_F(SoundManagerTest, Sound2DPlaysByPathUnderTheSameSwitches) {
    auto* players = engine::GameObject::Create("Facade")->AddComponent<Sound2D>();
    int id = players->PlayEffect("Audio/chime");
    EXPECT_TRUE(players->IsEffectPlaying(id));
    // Sound2D's setter and SoundManager's getter share one switch, which also mutes the effect
    // already playing.
    Sound2D::SetIsSoundEffectMute(true);
    EXPECT_TRUE(SoundManager::IsSoundEffectMute());
    EXPECT_TRUE(players->QueryEffect(id)->mute());
    players->PlayMusic("Audio/music", 0.5f);
    EXPECT_TRUE(players->IsMusicPlaying());
    players->StopAllEffect();
    EXPECT_FALSE(players->IsEffectPlaying(id));
}

}  // namespace
}  // namespace grove::testing

/*
 * Checks when a rewarded video pays out, what is reported to analytics and how the cooldown of a
 * reward is kept. AdManager talks to a scripted facade that records the tags it gets and holds the
 * completion callback until a test calls Finish. Cooldown ends are stored in the preferences and
 * their length comes from a remote settings file, so both live in the test's data folder. Time
 * moves through the engine clock, without real waiting.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "AnalyticsLines.h"
#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "game/services/AdManager.h"
#include "game/services/OrbApplicationAndroidImp.h"
#include "game/services/RemoteSettings.h"

namespace grove {
namespace {

// The device side played by the test: videos are ready or not, and a shown one ends when the
// test says so.
struct ScriptedFacade : OrbApplicationAndroidImp {
    ENGINE_CLONEABLE(ScriptedFacade)
    bool ready = false;
    // Kept apart because asking whether a video is ready and showing it are separate calls, and
    // both must carry the placement tag.
    std::vector<std::string> tagsAsked, tagsShown;
    // The callback of the video being shown, empty when none is running.
    std::function<void(bool)> pending;
    bool IsIncentivizedAdAvailableForTag(const std::string& tag) override {
        tagsAsked.push_back(tag);
        return ready;
    }
    void ShowIncentivizedAdForTag(const std::string& tag, std::function<void(bool)> completed,
                                  float) override {
        tagsShown.push_back(tag);
        pending = std::move(completed);
    }
    void Finish(bool earned) {
        // The callback is taken out and the member emptied before it is called, so a callback that
        // shows another video does not lose its new pending entry. The explicit null is needed
        // because a moved-from std::function has no guaranteed state. A second Finish does
        // nothing.
        auto done = std::move(pending);
        pending = nullptr;
        if (done) done(earned);
    }
};

class AdManagerTest : public testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::DataFolder::Set(dataDir);
        engine::PlayerPrefs::Open(dataDir);
        engine::Tweens::Install();
        // No test hands this component to AdManager. Creating it is enough to have it asked, as
        // tagsAsked shows.
        facade = engine::GameObject::Create("facade")->AddComponent<ScriptedFacade>();
        // The hook is static but captures this fixture, so TearDown has to clear it before the
        // fixture is destroyed.
        AdManager::tipHook = [this](const std::string& key) { tips.push_back(key); };
    }
    void TearDown() override {
        AdManager::tipHook = nullptr;
        engine::PlayerPrefs::Close();
        EngineFixture::TearDown();
    }
    void Remote(const std::string& json) {
        // The temporary stream closes at the end of the statement, so the text is fully written
        // before Reload reads it.
        std::ofstream(dataDir / "remote.json") << json;
        RemoteSettings::Reload();
    }
    // The events the engine's analytics received, by name.
    std::vector<nlohmann::json> Events(const std::string& name) const {
        // Lines of other services share the trace, so both service and name are matched, and just
        // the parameters are returned, in the order sent.
        std::vector<nlohmann::json> out;
        for (auto& line : testing::AnalyticsLines(dataDir))
            if (line["service"] == "engine" && line["event"] == name) out.push_back(line["parameters"]);
        return out;
    }
    static void Wait(double seconds) { engine::Clock::Advance(std::chrono::duration<double>(seconds)); }
    AdManager& ads() { return *AdManager::Instance(); }

    ScriptedFacade* facade = nullptr;
    std::vector<std::string> tips;
};

TEST_F(AdManagerTest, ARewardComesOnlyFromACompletedVideo) {
    struct Case {
        bool ready;
        int outcome;  // -1 the video is not shown, 0 the viewer gives up, 1 the reward is earned
    };
    for (Case c : {Case{false, -1}, Case{true, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.outcome);
        facade->ready = c.ready;
        std::vector<bool> told;
        // Each case has its own key, so a cooldown started by one cannot influence another.
        std::string key = "upgrade" + std::to_string(c.outcome);
        bool started = ads().PlayIncentivized(
            key, [&](bool b) { told.push_back(b); }, AnalyticsParams{{"level", 3}}, true);
        EXPECT_EQ(started, c.ready);
        EXPECT_TRUE(told.empty()) << "nothing is told before the video ends";
        // A video that was not shown has no callback to finish.
        if (c.outcome >= 0) facade->Finish(c.outcome == 1);
        EXPECT_EQ(told, c.outcome < 0 ? std::vector<bool>{} : std::vector<bool>{c.outcome == 1});
        EXPECT_EQ(AdManager::IsCD(key), c.outcome == 1) << "only an earned reward starts the cooldown";
    }
    // The tip belongs to the video that was not ready. Giving up halfway adds none.
    EXPECT_EQ(tips, std::vector<std::string>{"@adsunload"});
    auto finished = Events("rewardedVideo");
    ASSERT_EQ(finished.size(), 1u);
    // The caller's own level is merged with the key and the action.
    EXPECT_EQ(finished[0], (nlohmann::json{{"level", 3}, {"adsKey", "upgrade1"}, {"action", "finish"}}));
    auto failed = Events("rewardedVideoFail");
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[0],
              (nlohmann::json{
                  {"action", "fail"}, {"reason", "notready"}, {"network", "ReachableViaLocalAreaNetwork"}}));
    // Giving up is reported as a failure with its own reason and without the network state, which
    // appears just for notready.
    EXPECT_EQ(failed[1], (nlohmann::json{{"action", "fail"}, {"reason", "cancel"}}));
}

TEST_F(AdManagerTest, NotReadyIsReportedOnceUntilAnotherFeatureFails) {
    for (const char* key : {"A", "A", "B", "A"}) EXPECT_FALSE(ads().PlayIncentivized(key, [](bool) {}));
    auto failed = Events("rewardedVideoFail");
    // The second A repeats the last failure and is not reported. B is new, and after B the last A
    // counts as new again, which makes three.
    EXPECT_EQ(failed.size(), 3u);
    EXPECT_EQ(tips.size(), 4u) << "the player is told every time";
}

TEST_F(AdManagerTest, TheTaggedFormAsksAndShowsTheFacadeForItsPlacement) {
    facade->ready = true;
    // The first text is the feature's key and the second the placement. The facade must receive
    // the placement.
    EXPECT_TRUE(ads().PlayIncentivizedAndTag("gain", "gain_slot", [](bool) {}));
    EXPECT_EQ(facade->tagsAsked, std::vector<std::string>{"gain_slot"});
    EXPECT_EQ(facade->tagsShown, std::vector<std::string>{"gain_slot"});
}

TEST_F(AdManagerTest, ACooldownLastsTheRemoteLengthPerKeyAndSurvivesARestart) {
    EXPECT_FALSE(AdManager::IsCD("never")) << "a key never set has no cooldown";
    Remote(R"({"show_rewardVideoCD": 45})");
    AdManager::SetCD("gold");
    // What is stored is the end of the cooldown as text, under the prefix and the key, rather than
    // a remaining time.
    std::string stored = engine::PlayerPrefs::GetString("RewardVideoCD_gold");
    EXPECT_TRUE(std::regex_match(stored, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << stored;
    EXPECT_TRUE(AdManager::IsCD("gold"));
    EXPECT_FALSE(AdManager::IsCD("diamond"));
    Wait(44);
    EXPECT_TRUE(AdManager::IsCD("gold"));
    // Reopening the store makes the next check depend on what was written to disk.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(dataDir);
    // 44 + 2 = 46 seconds, just past the remote length of 45.
    Wait(2);
    EXPECT_FALSE(AdManager::IsCD("gold"));

    Remote("{}");
    AdManager::SetCD("gold");
    // With no remote value the length is 30 seconds, so the checks stand at 29 and then 31.
    Wait(29);
    EXPECT_TRUE(AdManager::IsCD("gold")) << "30 s without the remote value";
    Wait(2);
    EXPECT_FALSE(AdManager::IsCD("gold"));
}

TEST_F(AdManagerTest, BadStoredEndsAndRemoteValuesAreLoggedAndClamped) {
    // Garbage, and a year no clock holds, are no cooldown.
    for (const char* text : {"tomorrow-ish", "2999-01-01 00:00:00"}) {
        engine::PlayerPrefs::SetString("RewardVideoCD_a", text);
        EXPECT_FALSE(AdManager::IsCD("a")) << text;
        // IsCD deletes an end it cannot use, so the same text is not parsed again on the next
        // call.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("RewardVideoCD_a")) << "the garbage is gone";
    }
    EXPECT_TRUE(log.Contains("RewardVideoCD_a"));

    engine::PlayerPrefs::SetString("RewardVideoCD_b", "2199-01-01 00:00:00");
    // This call also stores the nearer end. Without that, the check 31 seconds later would still
    // meet the year 2199.
    EXPECT_TRUE(AdManager::IsCD("b"));
    Wait(31);
    EXPECT_FALSE(AdManager::IsCD("b")) << "a far end is pulled back to one cooldown";

    struct Case {
        const char* json;
        int seconds;
    };
    // Text, fractions and numbers beyond int fall back to 30. Whole numbers that fit are clamped
    // instead: -5 becomes 0 and 1000000000 becomes kMaxCooldown.
    for (Case c : {Case{R"({"show_rewardVideoCD": "ten"})", 30}, Case{R"({"show_rewardVideoCD": 2.5})", 30},
                   Case{R"({"show_rewardVideoCD": -5})", 0},
                   Case{R"({"show_rewardVideoCD": 1000000000})", AdManager::kMaxCooldown},
                   Case{R"({"show_rewardVideoCD": 99999999999})", 30}}) {
        Remote(c.json);
        EXPECT_EQ(AdManager::CooldownSeconds(), c.seconds) << c.json;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "show_rewardVideoCD"));
}

}  // namespace
}  // namespace grove

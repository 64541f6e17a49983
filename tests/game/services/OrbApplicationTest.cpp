/*
 * Puts the game's application component on a bare test object and checks its reminder schedule,
 * random text picks, permission reporting, bridge text formats, rewarded videos and message
 * dispatch. Tests that need an instance get one from App(), whose subclass keeps reminders in a
 * vector, so that the schedule can be compared as seconds from a clock set beforehand. The
 * permission test sets the data folder first because it reads the analytics file back from there.
 * The fake-ads switch is static, so the test that turns it on also turns it off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include "EngineFixture.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/app/GameApplication.h"

namespace {

using grove::GameApplication;
using grove::OrbApplication;
using grove::OrbApplicationKestrelAndroidImp;
using grove::testing::EngineFixture;

// Records the reminders instead of sending them to the bridge.
struct RecordingApp : GameApplication {
    ENGINE_CLONEABLE(RecordingApp)
    std::vector<std::pair<std::string, float>> reminders;
    // Keeps the reminders in the order they were requested; the schedule test relies on that order
    // when it indexes them.
    void AddLocalNotification(const std::string& text, float wait) override {
        reminders.emplace_back(text, wait);
    }
};

class OrbApplicationTest : public EngineFixture {
  protected:
    RecordingApp* App() { return engine::GameObject::Create("app")->AddComponent<RecordingApp>(); }
    // Builds the target from local calendar fields instead of adding 86400 per day, so the hour is
    // a wall-clock hour. The dates used here, March 14 plus at most 7 days, stay inside the month.
    static double SecondsTo(engine::Clock::time_point from, int dayOffset, int hour, int minute) {
        auto l = engine::Clock::ToLocal(from);
        auto target = engine::Clock::FromLocal(l.year, l.month, l.day + dayOffset, hour, minute, 0);
        return std::floor(std::chrono::duration<double>(target - from).count());
    }
};

TEST_F(OrbApplicationTest, ReminderScheduleDependsOnTheHour) {
    struct Case {
        int hour, minute;
        // -1 means 22:00 on the next day and -2 means 22:00 on the same day; other values are
        // taken as the seconds themselves.
        double first;  // seconds to the next-day reminder
        // Day offsets from the pinned date, for the 12:15 and the 18:15 reminders.
        std::vector<int> noonDays, eveningDays;
    };
    // At 4:00 the whole plan sits one day earlier than at 23:30: the first reminder is 18 hours
    // away, and the others start on day 1 instead of day 2. At noon the first one comes exactly 24
    // hours later.
    std::vector<Case> cases = {
        {23, 30, -1, {2, 4, 6}, {3, 5, 7}},  // next day 22:00
        {4, 0, -2, {1, 3, 5}, {2, 4, 6}},    // same day 22:00
        {12, 0, 86400, {2, 4, 6}, {3, 5, 7}},
    };
    for (const Case& c : cases) {
        auto now = engine::Clock::FromLocal(2026, 3, 14, c.hour, c.minute, 0);
        engine::Clock::Set(now);
        // A new component for each case starts with an empty list, so the count below covers one
        // schedule.
        RecordingApp* app = App();
        app->AddCommonLocalNotifications("m", "a|||b", "e");
        // One next-day reminder plus three at noon and three in the evening. ASSERT ends the test
        // here if the count differs, before the indexing below could run past the end.
        ASSERT_EQ(app->reminders.size(), 7u);
        double first = c.first == -1   ? SecondsTo(now, 1, 22, 0)
                       : c.first == -2 ? SecondsTo(now, 0, 22, 0)
                                       : c.first;
        EXPECT_FLOAT_EQ(app->reminders[0].second, static_cast<float>(first)) << c.hour;
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(app->reminders[1 + i].second,
                            static_cast<float>(SecondsTo(now, c.noonDays[i], 12, 15)));
            EXPECT_FLOAT_EQ(app->reminders[4 + i].second,
                            static_cast<float>(SecondsTo(now, c.eveningDays[i], 18, 15)));
            // The text is drawn at random from the pieces between the bars, so either one is
            // right.
            EXPECT_TRUE(app->reminders[1 + i].first == "a" || app->reminders[1 + i].first == "b");
        }
    }
    // 23:30 to 22:00 the next day is 22.5 hours.
    EXPECT_DOUBLE_EQ(SecondsTo(engine::Clock::FromLocal(2026, 3, 14, 23, 30, 0), 1, 22, 0), 81000);
}

TEST_F(OrbApplicationTest, RandomStringPicksOneOfThePieces) {
    std::set<std::string> seen;
    // With an even pick among three pieces, 200 draws make it practically impossible to miss one.
    for (int i = 0; i < 200; ++i) seen.insert(OrbApplication::getRandomString("x|||y|||z"));
    EXPECT_EQ(seen, (std::set<std::string>{"x", "y", "z"}));
    EXPECT_EQ(OrbApplication::getRandomString("plain"), "plain");
    EXPECT_EQ(OrbApplication::getRandomString(""), "");
}

TEST_F(OrbApplicationTest, NotificationPermissionIsReportedOncePerInstallation) {
    engine::DataFolder::Set(dataDir);
    RecordingApp* app = App();
    // An answer that is neither "1" nor "0" leaves no key behind, so a later real answer still
    // counts as the first.
    app->callback_registerNotificationResult("maybe");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("regRealNotifyResult"));
    app->callback_registerNotificationResult("1");
    app->callback_registerNotificationResult("0");
    // The first answer stays: the "0" that came second neither overwrites the stored 1 nor adds
    // another event.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("regRealNotifyResult", -1), 1);
    std::ifstream in(dataDir / "analytics.jsonl");
    std::string line;
    int events = 0;
    while (std::getline(in, line))
        if (line.find("\"regRealNotifyResult\"") != std::string::npos &&
            line.find("\"engine\"") != std::string::npos)
            ++events;
    EXPECT_EQ(events, 1);
}

TEST_F(OrbApplicationTest, BridgeTextsAndChannels) {
    grove::AnalyticsParams p = grove::AnalyticsParams::object();
    p["action"] = "fail";
    p["reason"] = "cancel";
    EXPECT_EQ(OrbApplicationKestrelAndroidImp::FlattenParameters(p), "action,fail,reason,cancel");
    EXPECT_EQ(OrbApplicationKestrelAndroidImp::FlattenParameters(grove::AnalyticsParams::object()), "");
    EXPECT_EQ(OrbApplicationKestrelAndroidImp::ParseChannel("VIVO"), OrbApplication::Channel::vivo);
    EXPECT_EQ(OrbApplicationKestrelAndroidImp::ParseChannel(""), OrbApplication::Channel::unknown);
}

TEST_F(OrbApplicationTest, RewardedVideosAreUnavailableWithoutFakeAds) {
    RecordingApp* app = App();
    OrbApplicationKestrelAndroidImp::SetFakeAds(false);
    // Asked repeatedly because availability is random once fake ads are on; a single false would
    // prove little.
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(app->IsIncentivizedAdAvailable());
    OrbApplicationKestrelAndroidImp::SetFakeAds(true);
    int available = 0;
    // Each bool adds 0 or 1. An even chance gives about 100 of 200 with a deviation near 7, so the
    // bounds 60 and 140 leave more than five deviations on both sides.
    for (int i = 0; i < 200; ++i) available += app->IsIncentivizedAdAvailable();
    OrbApplicationKestrelAndroidImp::SetFakeAds(false);
    EXPECT_GT(available, 60);
    EXPECT_LT(available, 140);
}

TEST_F(OrbApplicationTest, MessagesReachTheirHandlersByName) {
    RecordingApp* app = App();
    int shown = 0;
    app->onDidShowAd.Add([&] { ++shown; });
    // The return value tells whether a handler of that name was found.
    EXPECT_TRUE(app->SendMessage("callback_didShowAdWithTag", "reward"));
    EXPECT_FALSE(app->SendMessage("callback_unknown", ""));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(log.Contains("NAV-callback_didShowAdWithTagreward"));
    app->SendMessage("callback_didHideAdWithTag", "reward");
}

}  // namespace

/*
 * Follows a timed boost from switching on, through its active time and cool-down, until it is free
 * again. The times come from a BuffTemplate row; SetBuffTime turns them into a stored end time,
 * and IsActive and IsCooling judge that against the clock. Tests move the engine clock forward
 * instead of sleeping, so the remaining seconds can be compared exactly. Further tests cover
 * listeners, bad table cells and damaged stored times.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "../config/TableFixture.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/SKUtilsStore.h"
#include "game/world/Buff.h"

namespace grove {
namespace {

class BuffTest : public testing::TableFixture {
  protected:
    // The preferences must be open before a buff is set, since its end time is kept there. In each
    // row the third cell is the cool-down and the last one the active time: Giant runs 60 seconds,
    // then cools for 300.
    void SetUp() override {
        TableFixture::SetUp();
        engine::DataFolder::Set(dataDir);
        engine::PlayerPrefs::Open(dataDir);
        SetTable("BuffTemplate",
                 {{"Giant", "Giant", "300", "10", "60"}, {"RapidBushes", "RapidBushes", "480", "8", "180"}});
    }
    // Closes the store before the base fixture takes down what lies beneath it.
    void TearDown() override {
        engine::PlayerPrefs::Close();
        TableFixture::TearDown();
    }
    void Wait(double seconds) { engine::Clock::Advance(std::chrono::duration<double>(seconds)); }
};

TEST_F(BuffTest, ActiveForItsKeepTimeThenCoolingThenFree) {
    EXPECT_FALSE(Buff::IsActive(BuffType::Giant));
    EXPECT_FALSE(Buff::IsCooling(BuffType::Giant));
    Buff::SetBuffTime(BuffType::Giant);
    double left = 0;
    EXPECT_TRUE(Buff::IsActive(BuffType::Giant, left));
    EXPECT_DOUBLE_EQ(left, 60);
    EXPECT_FALSE(Buff::IsActive(BuffType::RapidBushes)) << "buffs are separate";
    Wait(59);
    EXPECT_TRUE(Buff::IsActive(BuffType::Giant));
    // Now 61 seconds in: the active time is over and the cool-down has 60 + 300 - 61 = 299 seconds
    // left. An inactive buff also sets the out value to 0 and does not leave the old 60 in it.
    Wait(2);
    EXPECT_FALSE(Buff::IsActive(BuffType::Giant, left));
    EXPECT_DOUBLE_EQ(left, 0);
    EXPECT_TRUE(Buff::IsCooling(BuffType::Giant, left));
    EXPECT_DOUBLE_EQ(left, 299);
    // Lands exactly on second 360, which already counts as free.
    Wait(299);
    EXPECT_FALSE(Buff::IsCooling(BuffType::Giant));
    EXPECT_FALSE(Buff::IsActive(BuffType::Giant));
}

TEST_F(BuffTest, CancellingTheCoolDownFreesTheBuff) {
    Buff::SetBuffTime(BuffType::Giant);
    // Second 100 lies past the 60 active seconds and well before the end at 360.
    Wait(100);
    ASSERT_TRUE(Buff::IsCooling(BuffType::Giant));
    Buff::CancelCooling(BuffType::Giant);
    EXPECT_FALSE(Buff::IsCooling(BuffType::Giant));
    EXPECT_FALSE(Buff::IsActive(BuffType::Giant));
}

TEST_F(BuffTest, ListenersOfTheBuffHearItSwitchOnAndAFailingOneIsSkipped) {
    std::vector<std::string> heard;
    Buff::AddCallback(BuffType::Giant, [&] { heard.push_back("first"); });
    Buff::AddCallback(BuffType::Giant, [] { throw std::runtime_error("broken"); });
    // Built as a named Listener so that its key can be kept for the removal below. It asks for the
    // state inside the callback, which shows that the end time is stored before listeners are
    // told.
    Listener last([&] { heard.push_back(Buff::IsActive(BuffType::Giant) ? "active" : "off"); });
    engine::ListenerKey lastKey = last.key;
    Buff::AddCallback(BuffType::Giant, last);
    Buff::AddCallback(BuffType::RapidBushes, [&] { heard.push_back("other"); });

    Buff::SetBuffTime(BuffType::Giant);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "active"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "回调异常key:BuffTimeGiant"));

    // The second round reaches "first" again, skips the throwing listener and no longer finds the
    // removed one: 2 + 1 = 3 entries.
    Buff::RemoveCallback(BuffType::Giant, lastKey);
    Buff::DoCallback(BuffType::Giant);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(BuffTest, ARowWithoutAnActiveTimeNeverSwitchesOnAndBadTimesCountAsZero) {
    struct Case {
        const char* keep;
        const char* cooling;
        bool switchesOn;
    };
    // Zero, negative and nan active times all count as 0, so the buff never starts. A negative
    // cool-down still lets it run its 60 seconds and then frees it at once.
    for (Case c : {Case{"0", "300", false}, Case{"-60", "300", false}, Case{"60", "-300", true},
                   Case{"nan", "300", false}}) {
        SCOPED_TRACE(std::string(c.keep) + "/" + c.cooling);
        SetTable("BuffTemplate", {{"Giant", "Giant", c.cooling, "10", c.keep}});
        // Drops the loaded configuration so that the row just written is the one read.
        ConfigManager::Reset();
        // Clears the time stored by the previous case, which could otherwise answer for this one.
        Buff::CancelCooling(BuffType::Giant);
        Buff::SetBuffTime(BuffType::Giant);
        EXPECT_EQ(Buff::IsActive(BuffType::Giant), c.switchesOn);
        Wait(61);
        EXPECT_FALSE(Buff::IsActive(BuffType::Giant)) << "no boost outlasts its own time";
        EXPECT_FALSE(Buff::IsCooling(BuffType::Giant)) << "a negative cool-down is none";
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BuffTemplate Giant.KeepTime"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BuffTemplate Giant.coolingTime"));
}

TEST_F(BuffTest, AStoredEndThatIsGarbageOrTooFarAwayIsLoggedAndNeverGivesAnEndlessBoost) {
    const std::string key = Buff::TimeKey(BuffType::Giant);
    // "inf" and "nan" can pass as numbers, so a check for parse errors alone would not stop them.
    for (const char* garbage : {"soon", "inf", "nan", ""}) {
        GamePlayerPrefs::SetString(key, garbage);
        EXPECT_FALSE(Buff::IsActive(BuffType::Giant)) << garbage;
        EXPECT_FALSE(Buff::IsCooling(BuffType::Giant)) << garbage;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "BuffTimeGiant holds no time"));

    // An end a year away (a clock set back, a damaged store): one full period at most.
    GamePlayerPrefs::SetString(key, GamePlayerPrefs::DoubleToString(SKUtils::CurrentTime() + 365 * 86400.0));
    double left = 0;
    EXPECT_TRUE(Buff::IsActive(BuffType::Giant, left));
    EXPECT_DOUBLE_EQ(left, 60);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "clamped"));
    // One period is 60 + 300 = 360 seconds, so 361 must free the buff. The cut end has to be kept:
    // cutting the far one anew at each read would show 60 seconds left forever.
    Wait(361);
    EXPECT_FALSE(Buff::IsActive(BuffType::Giant));
    EXPECT_FALSE(Buff::IsCooling(BuffType::Giant));
}

}  // namespace
}  // namespace grove

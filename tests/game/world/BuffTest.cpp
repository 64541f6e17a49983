#include <gtest/gtest.h>

#include <stdexcept>

#include "../config/TableFixture.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/world/Buff.h"

namespace grove {
namespace {

class BuffTest : public testing::TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        engine::DataFolder::Set(dataDir);
        engine::PlayerPrefs::Open(dataDir);
        SetTable("BuffTemplate",
                 {{"Giant", "Giant", "300", "10", "60"}, {"RapidBushes", "RapidBushes", "480", "8", "180"}});
    }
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
    Wait(2);
    EXPECT_FALSE(Buff::IsActive(BuffType::Giant, left));
    EXPECT_DOUBLE_EQ(left, 0);
    EXPECT_TRUE(Buff::IsCooling(BuffType::Giant, left));
    EXPECT_DOUBLE_EQ(left, 299);
    Wait(299);
    EXPECT_FALSE(Buff::IsCooling(BuffType::Giant));
    EXPECT_FALSE(Buff::IsActive(BuffType::Giant));
}

TEST_F(BuffTest, CancellingTheCoolDownFreesTheBuff) {
    Buff::SetBuffTime(BuffType::Giant);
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
    Listener last([&] { heard.push_back(Buff::IsActive(BuffType::Giant) ? "active" : "off"); });
    engine::ListenerKey lastKey = last.key;
    Buff::AddCallback(BuffType::Giant, last);
    Buff::AddCallback(BuffType::RapidBushes, [&] { heard.push_back("other"); });

    Buff::SetBuffTime(BuffType::Giant);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "active"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "回调异常key:BuffTimeGiant"));

    Buff::RemoveCallback(BuffType::Giant, lastKey);
    Buff::DoCallback(BuffType::Giant);
    EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
}  // namespace grove

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "game/bot/Bot.h"
#include "game/bot/RunStats.h"
#include "game/goals/LevelUpPanel.h"
#include "game/rules/PlayerLevelManager.h"
#include "game/rules/TaskProgress.h"
#include "game/save/LargeNumberController.h"

namespace {

// The bot plays the real game through the pointer, as --autoplay runs it.
class BotTest : public grove::testing::WorldFixture {
  protected:
    void Play(double seconds) {
        grove::Bot bot;
        int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            engine::Input::BeginFrame();
            grove::RunStats::Follow();
            bot.Step(engine::Time::state().unscaledTime);
            engine::Clock::Advance(std::chrono::duration<double>(kFrame));
            engine::FrameLoop::Step(kFrame);
        }
        taps = bot.taps();
    }
    int taps = 0;
};

TEST_F(BotTest, TwoMinutesOfPlayHarvestHandInAndLevelUp) {
    StartGame();
    Play(120);
    EXPECT_GE(grove::RunStats::Harvested(), 20) << "it walks into trees";
    int orders = grove::TaskProgress::ReportedProgress(grove::TaskDailiesType::CompleteOrders);
    EXPECT_GE(orders, 3) << "it hands in complete orders";
    EXPECT_GE(taps, orders);
    EXPECT_GE(grove::PlayerLevelManager::GetPlayerLevel(), 2) << "three orders complete level 1";
    EXPECT_NE(grove::LargeNumberController::ToText(grove::LargeNumberController::PlayerPrefsGet("Gold")),
              "0");
    // The level-up window was closed again, and the board is full.
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<grove::LevelUpPanel>(), nullptr);
}

}  // namespace

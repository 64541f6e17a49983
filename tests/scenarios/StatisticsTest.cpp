/*
 * Checks that play raises the stored statistics, that the window shows the same numbers and that
 * they survive a restart. The first test compares them with the counts kept by RunStats and
 * TaskProgress, and the second drives the counters directly through their edge cases.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/goals/StatisticsPanel.h"
#include "game/rules/PlayerLevelManager.h"
#include "game/rules/Statistics.h"
#include "game/rules/TaskProgress.h"

namespace grove {
namespace {

class StatisticsTest : public testing::WorldFixture {};

TEST_F(StatisticsTest, PlayIsCountedInTheStoreAndShownInTheWindow) {
    StartGame();
    PlayWithBot(120);
    StartDrawing();
    int trees = RunStats::Harvested();
    int orders = TaskProgress::ReportedProgress(TaskDailiesType::CompleteOrders);
    ASSERT_GT(trees, 0);
    ASSERT_GT(orders, 0);
    EXPECT_EQ(Statistics::Get(Statistic::TreesHarvested), trees);
    EXPECT_EQ(Statistics::Get(Statistic::OrdersCompleted), orders);
    EXPECT_GE(Statistics::Get(Statistic::MaterialsGathered), orders) << "every order took materials";
    EXPECT_GT(Statistics::Get(Statistic::GoldEarned), 0);
    EXPECT_NEAR(Statistics::Get(Statistic::PlayedSeconds), 120.5, 1.0);

    StatisticsPanel::Show();
    AdvanceSeconds(0.5);
    auto* window = engine::SceneManager::FindObjectOfType<StatisticsPanel>();
    ASSERT_NE(window, nullptr);
    // The rows are read by fixed index below, so the sizes are checked first. Index 1 and index 6
    // depend on the order of Rows().
    ASSERT_EQ(window->tx_Values.size(), StatisticsPanel::Rows().size());
    EXPECT_EQ(window->tx_Labels[1]->text, "Trees harvested");
    EXPECT_EQ(window->tx_Values[1]->text, std::to_string(trees));
    EXPECT_EQ(window->tx_Values[6]->text, std::to_string(PlayerLevelManager::GetPlayerLevel()));
    Shot("statistics");

    // Closing the game stores the time played; everything else was stored as it happened.
    engine::FrameLoop::SetFocus(false);
    // Play time still held in memory is written when focus is lost, so that call has to come
    // before the restart.
    Restart();
    // In the half second after the start the character may already have felled one more tree.
    EXPECT_GE(Statistics::Get(Statistic::TreesHarvested), trees);
    EXPECT_LE(Statistics::Get(Statistic::TreesHarvested), trees + 1);
    EXPECT_EQ(Statistics::Get(Statistic::OrdersCompleted), orders);
    // The 120.5 seconds from before, half a second with the window open and half a second after
    // the restart make 121.5, inside the allowed 119.5 to 122.5.
    EXPECT_NEAR(Statistics::Get(Statistic::PlayedSeconds), 121, 1.5);
}

TEST_F(StatisticsTest, OnlyPositiveFiniteAmountsCountAndPlayTimeIsStoredEveryTenSeconds) {
    // One accepted NaN or infinity would spoil the sum for good, because adding to it never brings
    // back a normal number.
    for (double bad : {-1.0, 0.0, std::nan(""), HUGE_VAL}) Statistics::Add(Statistic::GoldSpent, bad);
    EXPECT_EQ(Statistics::Get(Statistic::GoldSpent), 0);
    // Nine seconds stay in memory: the store has no key yet, but Get already includes them. Adding
    // 1.5 passes ten, and the whole 10.5 is written, not just ten.
    Statistics::AddPlayTime(9);
    EXPECT_FALSE(GamePlayerPrefs::HasKey(Statistics::Key(Statistic::PlayedSeconds)));
    EXPECT_EQ(Statistics::Get(Statistic::PlayedSeconds), 9);
    Statistics::AddPlayTime(1.5);
    EXPECT_EQ(GamePlayerPrefs::GetDouble(Statistics::Key(Statistic::PlayedSeconds)), 10.5);
    // Text that is no number reads as 0, and the next Add counts from there, so 0 + 2 replaces the
    // garbage with 2.
    GamePlayerPrefs::SetString(Statistics::Key(Statistic::TreesHarvested), "garbage");
    EXPECT_EQ(Statistics::Get(Statistic::TreesHarvested), 0);
    Statistics::Add(Statistic::TreesHarvested, 2);
    EXPECT_EQ(Statistics::Get(Statistic::TreesHarvested), 2);
}

}  // namespace
}  // namespace grove

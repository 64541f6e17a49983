// The rules of the daily and weekly pages and of the achievement series: stored progress from
// every source, claims of tasks and chests, the resets and the button's hint.
#include <gtest/gtest.h>

#include <cmath>

#include "TaskFixture.h"
#include "engine/core/World.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/config/TempTask.h"
#include "game/rules/GameManager.h"
#include "game/rules/ResetClock.h"
#include "game/rules/TaskProgress.h"
#include "game/rules/TaskRules.h"
#include "game/save/Archives.h"
#include "game/save/CurrencyLargeNumber.h"
#include "game/save/LargeNumberController.h"

namespace {

using grove::Archives;
using grove::ArchivesType;
using grove::TaskAchievementsType;
using grove::TaskDailiesType;
using grove::TaskPageType;
using grove::TaskProgress;
using grove::TaskRules;
using State = grove::TaskRules::ChestState;

// The helpers write to the save directly, so a test can reach a state without playing up to it.
// The fixture's small data set gives the numbers used below: chests at 20, 40 and 60 points, and
// tasks worth 25 and 20.
class TaskRulesTest : public grove::testing::TaskFixture {
  protected:
    // Replaces the stored value, unlike AddPoints(), which adds to it.
    static void SetCount(ArchivesType family, const std::string& key, int value) {
        Archives::SetArchiveCount(family, key, value, "test");
    }
    // Adds the difference to the present level, where an absent level counts as 1.
    static void SetLevel(int level) {
        Archives::AddArchiveCount(ArchivesType::PlayerLevel,
                                  level - Archives::GetArchiveCount(ArchivesType::PlayerLevel, 1), "test");
    }
    // The points of a page are stored under the page's name, as in "Slider-TaskDailies".
    static void AddPoints(TaskPageType page, int points) {
        Archives::AddArchiveCount(ArchivesType::Slider, grove::EnumString(page), points, "test");
    }
    static double Gold(TaskAchievementsType type) {
        // Starting at -1 tells a call that wrote nothing apart from one that answered 0.
        double progress = -1;
        TaskProgress::GetTaskProgress(type, progress);
        return progress;
    }
    // Counts the resets by their log lines. The log goes on through Restart(), so the number
    // covers the whole test and not just the current run.
    int Resets(TaskPageType page) const { return log.Count(grove::EnumString(page) + " reset at"); }
};

TEST_F(TaskRulesTest, EveryCountedSourceAddsToBothPagesAndSurvivesARestart) {
    struct Case {
        TaskDailiesType type;
        int count;
    };
    // Each source is added twice to show that counts add up and do not replace each other: 7
    // harvested materials become 14, 3 equipment upgrades become 6.
    for (Case c : {Case{TaskDailiesType::UpgradeMaterials, 1}, Case{TaskDailiesType::CompleteOrders, 1},
                   Case{TaskDailiesType::HarvestMaterials, 7}, Case{TaskDailiesType::UpgradeEquip, 3},
                   Case{TaskDailiesType::LevelUp, 1}, Case{TaskDailiesType::OpenTheGameTimes, 1}}) {
        TaskProgress::AddTaskProgress(c.type, c.count);
        TaskProgress::AddTaskProgress(c.type, c.count);
    }
    // From here on the totals can only come from the save.
    Restart();
    for (TaskPageType page : {TaskPageType::TaskDailies, TaskPageType::TaskWeekies}) {
        EXPECT_EQ(TaskProgress::GetTaskProgress(page, TaskDailiesType::HarvestMaterials), 14);
        EXPECT_EQ(TaskProgress::GetTaskProgress(page, TaskDailiesType::UpgradeEquip), 6);
        EXPECT_EQ(TaskProgress::GetTaskProgress(page, TaskDailiesType::CompleteOrders), 2);
        EXPECT_EQ(TaskProgress::GetTaskProgress(page, TaskDailiesType::OpenTheGameTimes), 2);
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TaskDailies-HarvestMaterials"), 14) << "the stored key";
    // The achievements page keeps no counts of daily types, so asking it for one gives 0.
    EXPECT_EQ(TaskProgress::GetTaskProgress(TaskPageType::TaskAchievements, TaskDailiesType::LevelUp), 0);
}

TEST_F(TaskRulesTest, GoldGainedAndSpentAnywhereFeedsTheGoldSeries) {
    TaskProgress::CountGoldFlows();
    // A second registration must change nothing. If it listened twice, the 1000 gold earned below
    // would count as 2000.
    TaskProgress::CountGoldFlows();  // once per run, whoever asks
    {
        engine::World::BuildScope scope;
        auto* counter = engine::GameObject::Create("Gold")->AddComponent<grove::CurrencyLargeNumber>();
        counter->Add(400);
        counter->Use(150);
        // Spending more than there is pays only what there was.
        counter->Use(1000);
    }
    // This gold goes to the saved amount and not through the counter variable, yet it has to count
    // as earned too: 400 + 600 = 1000.
    grove::CurrencyLargeNumber::AddSaved(grove::LargeNumberType::Gold,
                                         grove::LargeNumberController::ToScientificCountForTemp("600"));
    EXPECT_DOUBLE_EQ(Gold(TaskAchievementsType::EarnGold), 1000);
    EXPECT_DOUBLE_EQ(Gold(TaskAchievementsType::SpendGold), 400);
    Restart();
    EXPECT_DOUBLE_EQ(Gold(TaskAchievementsType::EarnGold), 1000) << "stored";
}

TEST_F(TaskRulesTest, MeasuredSeriesReadTheLevelTheLoginDaysAndTheEquipment) {
    // The measured series are read from the present state of the game at each call. Nothing is
    // added up for them, so setting the level is enough.
    SetLevel(5);
    int progress = -1;
    TaskProgress::GetTaskProgress(TaskAchievementsType::ReachLevel, progress);
    EXPECT_EQ(progress, 5);
    grove::GameManager::Inst();
    TaskProgress::GetTaskProgress(TaskAchievementsType::LoginGameDays, progress);
    EXPECT_EQ(progress, 1);
    TaskProgress::GetTaskProgress(TaskAchievementsType::UpgradeHatToLevel, progress);
    EXPECT_EQ(progress, 0) << "no equipment source";
    // Only the hat answers 4, so the result also shows that the series asks for the right type of
    // equipment.
    TaskProgress::SetEquipLevelSource([](grove::EquipType t) { return t == grove::EquipType::Hat ? 4 : 1; });
    TaskProgress::GetTaskProgress(TaskAchievementsType::UpgradeHatToLevel, progress);
    EXPECT_EQ(progress, 4);
    // `progress` still holds the 4 from the line before, so a 0 here proves that the call wrote
    // it.
    TaskProgress::GetTaskProgress(TaskAchievementsType::EarnGold, progress);
    EXPECT_EQ(progress, 0) << "the gold series are no measured series";
}

TEST_F(TaskRulesTest, TheFirstStartOfADayCountsPlayingThatDayOnce) {
    grove::GameManager::Inst();
    EXPECT_EQ(TaskProgress::GetTaskProgress(TaskPageType::TaskDailies, TaskDailiesType::OpenTheGameTimes), 1);
    // The second run falls on the same day, so the stored login date keeps it from counting.
    Restart();
    grove::GameManager::Inst();
    EXPECT_EQ(TaskProgress::GetTaskProgress(TaskPageType::TaskWeekies, TaskDailiesType::OpenTheGameTimes), 1)
        << "the same day again";
    SetClock(2026, 3, 15, 9);
    Restart();
    grove::GameManager::Inst();
    // The weekly page keeps adding over the days: one for the 14th and one for the 15th.
    EXPECT_EQ(TaskProgress::GetTaskProgress(TaskPageType::TaskWeekies, TaskDailiesType::OpenTheGameTimes), 2);
}

TEST_F(TaskRulesTest, ChestsAreClaimedInOrderOnceEach) {
    const TaskPageType page = TaskPageType::TaskDailies;
    // 45 points are enough for chests 0 and 1 but not for chest 2.
    AddPoints(page, 45);
    EXPECT_EQ(TaskRules::StateOf(page, 0), State::Claimable);
    // The points for chest 1 are there, but chests open strictly one after the other, so it stays
    // locked until chest 0 is claimed.
    EXPECT_EQ(TaskRules::StateOf(page, 1), State::Locked) << "only the next chest can be claimed";
    EXPECT_FALSE(TaskRules::ClaimChest(page, 1)) << "not the next one";
    EXPECT_EQ(TaskRules::BoxesClaimed(page), 0);
    EXPECT_FALSE(TaskRules::ClaimChest(page, 2)) << "not reached";
    EXPECT_TRUE(TaskRules::ClaimChest(page, 0));
    EXPECT_FALSE(TaskRules::ClaimChest(page, 0)) << "no second payment";
    EXPECT_EQ(TaskRules::StateOf(page, 0), State::Claimed);
    EXPECT_EQ(TaskRules::StateOf(page, 1), State::Claimable);
    EXPECT_EQ(TaskRules::StateOf(page, 2), State::Locked);
    // The states are worked out from the stored number of claimed chests, so they must come back
    // unchanged.
    Restart();
    EXPECT_EQ(TaskRules::StateOf(page, 0), State::Claimed) << "after a restart";
    EXPECT_FALSE(TaskRules::ClaimChest(page, 0));
    EXPECT_TRUE(TaskRules::ClaimChest(page, 1));
    EXPECT_EQ(TaskRules::BoxesClaimed(page), 2);
    EXPECT_EQ(TaskRules::BoxesClaimed(TaskPageType::TaskWeekies), 0) << "pages count apart";
    // Chest 0 was claimed before the restart, so this run counts only chest 1, while the stored
    // number is 2.
    EXPECT_EQ(TaskRules::ClaimedThisRun(), 1);
}

TEST_F(TaskRulesTest, ChestGoldGrowsFromLevelNineteenAndOtherRewardsPayTheirCount) {
    struct Case {
        TaskPageType page;
        int level;
        double extra;  // added to chest 2's gold
    };
    // The extra depends on level and page: nothing at level 18, and at level 20 the weekly page
    // adds five times as much as the daily one.
    for (Case c : {Case{TaskPageType::TaskDailies, 20, 6000}, Case{TaskPageType::TaskDailies, 18, 0},
                   Case{TaskPageType::TaskWeekies, 20, 30000}}) {
        auto boxes = TaskRules::PreparedBoxes(c.page, c.level);
        ASSERT_EQ(boxes.size(), 3u);
        // In a prepared box d_Count is the extra on top of Count, so at level 20 the daily chest 2
        // pays 300 + 6000.
        EXPECT_DOUBLE_EQ(boxes[2].lis_Awards[0].d_Count, c.extra) << c.level;
        EXPECT_DOUBLE_EQ(boxes[1].lis_Awards[1].d_Count, 0) << "diamonds pay exactly their count";
    }
    // The loaded entry for 300 holds 3 in this field. Had the boxes been prepared in place, the
    // extra would stand here and grow into later calls.
    EXPECT_DOUBLE_EQ(grove::TempTask::Instance().TaskDailies_TaskBoxData[2].lis_Awards[0].d_Count, 3)
        << "the data itself is left alone";
}

TEST_F(TaskRulesTest, ATaskIsClaimedOnceAndPaysItsPoints) {
    const auto& task = TaskRules::Tasks(TaskPageType::TaskDailies)[0];
    // The task wants two orders and none is counted yet, so the claim is refused and pays no
    // points.
    EXPECT_FALSE(TaskRules::ClaimTask(TaskPageType::TaskDailies, task));
    // One call feeds the daily and the weekly page alike, which is why the weekly hint is on at
    // the end although only the daily task was claimed.
    TaskProgress::AddTaskProgress(TaskDailiesType::CompleteOrders, 2);
    EXPECT_TRUE(TaskRules::TipsTaskDailies(TaskPageType::TaskDailies));
    EXPECT_TRUE(TaskRules::ClaimTask(TaskPageType::TaskDailies, task));
    EXPECT_FALSE(TaskRules::ClaimTask(TaskPageType::TaskDailies, task));
    EXPECT_EQ(TaskRules::Points(TaskPageType::TaskDailies), 25);
    EXPECT_EQ(TaskRules::Points(TaskPageType::TaskWeekies), 0);
    EXPECT_TRUE(engine::PlayerPrefs::GetInt("TaskDailiesTaskItem 0") != 0) << "page name + task key";
    // 25 points open chest 0: the hint stays for it.
    EXPECT_TRUE(TaskRules::TipsTaskDailies(TaskPageType::TaskDailies));
    TaskRules::ClaimChest(TaskPageType::TaskDailies, 0);
    // The daily task and chest 0 are both claimed, and 25 points do not reach chest 1 at 40, so
    // nothing is left to hint at.
    EXPECT_FALSE(TaskRules::TipsTaskDailies(TaskPageType::TaskDailies));
    EXPECT_TRUE(TaskRules::TipsTaskDailies(TaskPageType::TaskWeekies)) << "the weekly task is ready too";
}

TEST_F(TaskRulesTest, AResetClearsItsPageOnly) {
    TaskProgress::AddTaskProgress(TaskDailiesType::CompleteOrders, 2);
    // Neither task in the data counts LevelUp. It is added to show which counters the reset leaves
    // alone.
    TaskProgress::AddTaskProgress(TaskDailiesType::LevelUp, 1);
    TaskRules::ClaimTask(TaskPageType::TaskDailies, TaskRules::Tasks(TaskPageType::TaskDailies)[0]);
    TaskRules::ClaimChest(TaskPageType::TaskDailies, 0);
    TaskRules::InitTaskDailiesTime();
    EXPECT_EQ(TaskRules::Points(TaskPageType::TaskDailies), 0);
    EXPECT_EQ(TaskRules::BoxesClaimed(TaskPageType::TaskDailies), 0);
    EXPECT_EQ(TaskProgress::GetTaskProgress(TaskPageType::TaskDailies, TaskDailiesType::CompleteOrders), 0);
    EXPECT_FALSE(TaskProgress::IsClaimed(TaskPageType::TaskDailies, "TaskItem 0"));
    EXPECT_EQ(TaskProgress::GetTaskProgress(TaskPageType::TaskDailies, TaskDailiesType::LevelUp), 1)
        << "a type that no task of the page counts is kept";
    // The two orders went to both pages, and a daily reset must not take them from the weekly one.
    EXPECT_EQ(TaskProgress::GetTaskProgress(TaskPageType::TaskWeekies, TaskDailiesType::CompleteOrders), 2);
    // The reset also sets the next deadline. Without it the old one would stay due and the page
    // would be cleared again at the next check.
    EXPECT_EQ(Due("TaskDailies"), "2026-03-15 00:00:00");
}

TEST_F(TaskRulesTest, DeadlinesLieStrictlyAheadAtMonthEndsSundaysAndTheLastSecondOfAWeek) {
    struct Case {
        int y, mo, d, h, mi, s;
        const char* midnight;
        const char* weekEnd;
    };
    // Both results must be later than `now`, never equal to it. In the last second of Sunday the
    // 15th the week end is therefore the 22nd, and at exactly 00:00:00 on the 16th the next
    // midnight is the 17th.
    for (Case c : {Case{2026, 3, 31, 15, 0, 0, "2026-04-01 00:00:00", "2026-04-05 23:59:59"},
                   Case{2026, 3, 15, 15, 0, 0, "2026-03-16 00:00:00", "2026-03-15 23:59:59"},  // a Sunday
                   Case{2026, 3, 15, 23, 59, 59, "2026-03-16 00:00:00", "2026-03-22 23:59:59"},
                   Case{2026, 3, 16, 0, 0, 0, "2026-03-17 00:00:00", "2026-03-22 23:59:59"}}) {
        auto now = engine::Clock::FromLocal(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(engine::Clock::Format(grove::ResetClock::NextMidnight(now)), c.midnight);
        EXPECT_EQ(engine::Clock::Format(grove::ResetClock::WeekEnd(now)), c.weekEnd);
    }
}

TEST_F(TaskRulesTest, TheWeeklyResetRunsOnceInTheLastSecondOfTheWeek) {
    SetClock(2026, 3, 15, 23, 59, 58);
    Timers().AddTime("TaskWeekies", grove::ResetClock::WeekEnd(engine::Clock::Now()));
    // The reset sets its own new deadline from the clock, which at that moment stands in the last
    // second of the week.
    Timers().AddCallback("TaskWeekies", [] { TaskRules::InitTaskWeekiesTime(); });
    StepFrames(60 * 3);
    // Had the new deadline been the same Sunday 23:59:59, it would be due again in the following
    // frames and the page would be reset over and over.
    EXPECT_EQ(Resets(TaskPageType::TaskWeekies), 1);
    EXPECT_EQ(Due("TaskWeekies"), "2026-03-22 23:59:59");
}

TEST_F(TaskRulesTest, AClockMovedBackResetsNothingTwiceAndOneMovedFarAheadResetsOnce) {
    SetClock(2026, 3, 16, 8);
    // This sets the deadlines to midnight of the 17th and to Sunday the 22nd, and the rest of the
    // test moves around them.
    TaskRules::CheckResets();  // no deadlines yet: both pages start fresh
    EXPECT_EQ(Resets(TaskPageType::TaskDailies), 1);
    TaskProgress::AddTaskProgress(TaskDailiesType::CompleteOrders, 2);
    TaskRules::ClaimTask(TaskPageType::TaskDailies, TaskRules::Tasks(TaskPageType::TaskDailies)[0]);

    SetClock(2026, 3, 14, 8);  // two days back
    Restart();
    TaskRules::CheckResets();
    // The countdowns are also looked at in each frame, so the check covers that way to a reset as
    // well.
    StepFrames(2);
    EXPECT_EQ(Resets(TaskPageType::TaskDailies), 1);
    EXPECT_TRUE(TaskProgress::IsClaimed(TaskPageType::TaskDailies, "TaskItem 0"))
        << "no second claim of the day";
    SetClock(2026, 3, 16, 20);
    // The 16th is not over yet, so the deadline set that morning is still ahead and the claimed
    // task stays claimed.
    TaskRules::CheckResets();
    EXPECT_EQ(Resets(TaskPageType::TaskDailies), 1) << "the day was reset already";

    SetClock(2026, 4, 2, 9);  // more than two weeks ahead
    Restart();
    TaskRules::CheckResets();
    // Both deadlines have passed by 2 April, several days of them for the daily page, but one
    // reset makes up for all. The second call finds the new deadlines ahead and does nothing.
    TaskRules::CheckResets();
    EXPECT_EQ(Resets(TaskPageType::TaskDailies), 2);
    EXPECT_EQ(Resets(TaskPageType::TaskWeekies), 2);
    EXPECT_FALSE(TaskProgress::IsClaimed(TaskPageType::TaskDailies, "TaskItem 0"));
}

TEST_F(TaskRulesTest, GarbageInTheStoreOrTheDataIsLoggedAndCountsAsAbsent) {
    engine::PlayerPrefs::SetInt("TaskDailies-CompleteOrders", -40);
    engine::PlayerPrefs::SetString("TaskAchievements-EarnGold", "lots");
    engine::PlayerPrefs::SetInt("Slider-TaskDailies", -100);
    engine::PlayerPrefs::SetInt("GetBox-TaskDailies", -3);
    EXPECT_EQ(TaskProgress::GetTaskProgress(TaskPageType::TaskDailies, TaskDailiesType::CompleteOrders), 0);
    TaskProgress::AddTaskProgress(TaskDailiesType::CompleteOrders, 1);
    // The stored -40 counts as 0 before the add, so one order gives 1 and not -39.
    EXPECT_EQ(TaskProgress::GetTaskProgress(TaskPageType::TaskDailies, TaskDailiesType::CompleteOrders), 1);
    EXPECT_DOUBLE_EQ(Gold(TaskAchievementsType::EarnGold), 0);
    // Neither a NaN nor a negative amount may reach the stored total; a NaN would spoil every
    // later sum and comparison.
    TaskProgress::AddTaskProgress(TaskAchievementsType::EarnGold, std::nan(""));
    TaskProgress::AddTaskProgress(TaskAchievementsType::EarnGold, -5);
    EXPECT_DOUBLE_EQ(Gold(TaskAchievementsType::EarnGold), 0);
    AddPoints(TaskPageType::TaskDailies, 120);
    EXPECT_EQ(TaskRules::BoxesClaimed(TaskPageType::TaskDailies), 0);
    EXPECT_TRUE(TaskRules::ClaimChest(TaskPageType::TaskDailies, 0));
    // The -3 has to be taken as 0 before the claim is counted. Counting up from -3 would leave the
    // number at or below 0 and chest 0 open for more claims.
    EXPECT_FALSE(TaskRules::ClaimChest(TaskPageType::TaskDailies, 0))
        << "a negative count pays no chest twice";
    EXPECT_TRUE(log.Contains("counts as 0"));

    // A deadline years ahead is set back to the next midnight, without a reset.
    Timers().AddTime("TaskDailies", engine::Clock::FromLocal(2099, 1, 1));
    TaskRules::CheckResets();
    EXPECT_EQ(Due("TaskDailies"), "2026-03-15 00:00:00");
    EXPECT_TRUE(log.Contains("more than a year ahead"));
}

TEST_F(TaskRulesTest, ATaskRowOfAnUnknownTypeIsLeftOut) {
    // A type may be given by name or by number. "Dance" is no known name and "End" is refused as
    // well, so only the row with the number 1 stays.
    SetAsset("TempTask", R"({"TaskDailies_TaskItemData": [
        {"key": "a", "taskDailiesType": "Dance", "i_Condition": 1},
        {"key": "b", "taskDailiesType": "End", "i_Condition": 1},
        {"key": "c", "taskDailiesType": 1, "i_Condition": 1}]})");
    ASSERT_EQ(TaskRules::Tasks(TaskPageType::TaskDailies).size(), 1u);
    EXPECT_EQ(TaskRules::Tasks(TaskPageType::TaskDailies)[0].key, "c");
    EXPECT_TRUE(log.Contains("left out"));
}

TEST_F(TaskRulesTest, ClaimingAGoldLevelPaysOnceAndCountsTheNextLevelAnew) {
    TaskProgress::AddTaskProgress(TaskAchievementsType::EarnGold, 800);
    EXPECT_TRUE(TaskRules::CompareTheSize(TaskAchievementsType::EarnGold));
    EXPECT_EQ(TaskRules::ClaimAchievement(TaskAchievementsType::EarnGold), 5);
    EXPECT_EQ(Diamonds(), 5);
    // Claiming sets the progress to 0. The 300 gold above the condition of 500 are not carried
    // over to level 2.
    EXPECT_DOUBLE_EQ(Gold(TaskAchievementsType::EarnGold), 0);
    EXPECT_EQ(TaskRules::AchievementLevel(TaskAchievementsType::EarnGold), 2);
    EXPECT_EQ(TaskRules::ClaimAchievement(TaskAchievementsType::EarnGold), 0) << "5000 not reached";
    TaskProgress::AddTaskProgress(TaskAchievementsType::EarnGold, 5000);
    EXPECT_EQ(TaskRules::ClaimAchievement(TaskAchievementsType::EarnGold), 7);
    EXPECT_EQ(TaskRules::AchievementRow(TaskAchievementsType::EarnGold), nullptr) << "the series is finished";
    TaskProgress::AddTaskProgress(TaskAchievementsType::EarnGold, 1e9);
    // With no row left there is no condition to meet, so even a huge amount pays nothing and the
    // diamonds stay at 5 + 7 = 12.
    EXPECT_EQ(TaskRules::ClaimAchievement(TaskAchievementsType::EarnGold), 0);
    EXPECT_EQ(Diamonds(), 12);
}

TEST_F(TaskRulesTest, TheHintSeesALaterSeriesAfterAFinishedOne) {
    // SpendGold (series 0) has one level, claimed; ReachLevel (series 8) is reached.
    SetCount(ArchivesType::TaskAchievementsLevel, "SpendGold", 2);
    EXPECT_EQ(TaskRules::AchievementRow(TaskAchievementsType::SpendGold), nullptr);
    EXPECT_FALSE(TaskRules::TipsTaskAchievements());
    // ReachLevel wants level 3. The search for a hint must go on past the finished series to find
    // it, instead of stopping at the first one without a row.
    SetLevel(3);
    EXPECT_TRUE(TaskRules::TipsTaskAchievements());
    EXPECT_TRUE(TaskRules::HasTips());
}

TEST_F(TaskRulesTest, ASeriesWhoseConditionIsNoNumberCountsAsFinished) {
    // A level of 99 would meet any plausible condition, so a refusal can only come from the
    // condition cell "two".
    TaskProgress::SetEquipLevelSource([](grove::EquipType) { return 99; });
    EXPECT_FALSE(TaskRules::CompareTheSize(TaskAchievementsType::UpgradeEquipToLevel));
    // A condition that does not read as a number must not turn into 0, or the series would be met
    // at once and pay its reward.
    EXPECT_EQ(TaskRules::ClaimAchievement(TaskAchievementsType::UpgradeEquipToLevel), 0);
    EXPECT_TRUE(log.Contains("is no whole number"));
}

}  // namespace

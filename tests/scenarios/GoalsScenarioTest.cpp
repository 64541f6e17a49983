/*
 * Plays the daily, weekly and achievement tasks and the sign-in calendar in the running game, and
 * checks the rules' stored state against what the windows show. The first fixture sends pointer
 * taps at two screen sizes and saves a shot after the main steps; the second calls the rules and
 * the clock directly to cross midnight and to raise the level. In both, the level and clock that
 * the start depends on are set before StartGame. Window pointers come from the Instance references
 * and are fetched again after an action that opens a window.
 */
#include <gtest/gtest.h>

#include "PointerGestures.h"
#include "WorldFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/config/AchievementsTemplate.h"
#include "game/goals/BtnSignInPanel.h"
#include "game/goals/BtnTaskPanel.h"
#include "game/goals/SignInPanel.h"
#include "game/goals/TaskAchievements.h"
#include "game/goals/TaskAchievementsItem.h"
#include "game/goals/TaskAward.h"
#include "game/goals/TaskDailies.h"
#include "game/goals/TaskDailiesItem.h"
#include "game/goals/TaskPanel.h"
#include "game/rules/SignInRules.h"
#include "game/rules/TaskProgress.h"
#include "game/rules/TaskRules.h"
#include "game/save/LargeNumberController.h"
#include "game/save/MoneyManager.h"
#include "game/ui/SliderProgressBars.h"
#include "game/ui/UIManager.h"

namespace {

using grove::TaskDailiesType;
using grove::TaskPageType;
using grove::testing::PointerTap;
using grove::testing::ScreenCentre;

struct ScreenSize {
    int width, height;
};

// The task window and the calendar played through the pointer on a portrait phone and a
// landscape desktop window.
class GoalsScenarioTest : public grove::testing::WorldFixture,
                          public ::testing::WithParamInterface<ScreenSize> {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        size = GetParam();
        // The size is in place before the test calls StartGame, so the game is laid out for it
        // from the start, and the drawing uses the same size.
        engine::Screen::SetSize(size.width, size.height);
        StartDrawing(size.width, size.height);
    }
    // Puts the screen size in the shot's name so that the two runs don't overwrite each other, as
    // in "goals_main_540x960".
    std::string Name(const std::string& what) const {
        return what + "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
    }
    // Waits at most 300 frames for the mask, then taps the centre of the target's rectangle
    // whether or not the mask has gone. The target's object needs a RectTransform. The 0.6 s at
    // the end let callers check the result directly. A failed ASSERT in here leaves this helper,
    // while the calling test goes on.
    void Tap(engine::Component* target) {
        ASSERT_NE(target, nullptr);
        // A player waits for the reward flights' mask to lift.
        for (int i = 0; i < 300 && grove::UIManager::Instance()->maskRunning(); ++i) StepFrames(1);
        PointerTap(ScreenCentre(*target->gameObject()->transformAs<engine::RectTransform>()));
        // Past the window's pop-up and its mask.
        AdvanceSeconds(0.6);
    }
    static int Diamonds() {
        return grove::MoneyManager::Instance()->GetMoney(grove::MoneyType::Diamond).i_Count;
    }
    // Gold is kept as a large number under its own key, apart from the diamonds in MoneyManager;
    // it is read as a double, hence the EXPECT_DOUBLE_EQ below.
    static double Gold() { return grove::LargeNumberController::PlayerPrefsGet("Gold").GetDouble(); }
    ScreenSize size{};
};

TEST_P(GoalsScenarioTest, TaskPagesAndTheCalendarAreClaimedThroughTheScreen) {
    // High enough for both buttons: the calendar's appears at level 12, and the task button is
    // still hidden there but shown at 17.
    SetLevel(17);
    StartGame();
    AdvanceSeconds(0.5);
    grove::BtnTaskPanel* tasks = grove::BtnTaskPanel::Instance.get();
    grove::BtnSignInPanel* signIn = grove::BtnSignInPanel::Instance.get();
    ASSERT_TRUE(tasks && signIn);
    ASSERT_TRUE(tasks->gameObject()->activeInHierarchy());
    // The first start of the day counts "play on a day": that task is ready, so the dot shows.
    EXPECT_EQ(
        grove::TaskProgress::GetTaskProgress(TaskPageType::TaskDailies, TaskDailiesType::OpenTheGameTimes),
        1);
    EXPECT_TRUE(tasks->go_Tips->activeSelf());
    EXPECT_TRUE(signIn->go_Tips->activeSelf()) << "day 1 waits to be claimed";
    Shot(Name("goals_main"));

    Tap(tasks->btn_self.get());
    grove::TaskPanel* panel = grove::TaskPanel::Instance.get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->go_Dailies->activeSelf());
    EXPECT_FALSE(panel->go_Weekies->activeSelf());
    grove::TaskDailiesItem* open = panel->taskDailies->taskDailiesItems[0].get();
    // The steps below rely on the first row being the task that the start has already completed.
    ASSERT_EQ(open->taskItemData.taskDailiesType, TaskDailiesType::OpenTheGameTimes);
    ASSERT_TRUE(open->btn_Claim->gameObject()->activeSelf());
    Tap(open->btn_Claim.get());
    EXPECT_TRUE(open->go_end->activeSelf());
    EXPECT_EQ(open->progressBars->tx_Progress->text, "1/1") << "counts, not a percentage";
    // One task has been claimed so far, so the page's points equal that task's award.
    EXPECT_EQ(grove::TaskRules::Points(TaskPageType::TaskDailies), open->taskItemData.i_Award);
    Shot(Name("tasks_daily"));
    // 20 points open the first chest: claim it through its button.
    grove::TaskAward* chest = panel->taskDailies->taskAwardDatas[0].get();
    ASSERT_TRUE(chest->btn_get->gameObject()->activeSelf());
    Tap(chest->btn_get.get());
    EXPECT_EQ(grove::TaskRules::BoxesClaimed(TaskPageType::TaskDailies), 1);
    EXPECT_FALSE(chest->btn_get->gameObject()->activeSelf()) << "a claimed chest offers nothing more";
    EXPECT_TRUE(chest->go_check->activeSelf());
    Shot(Name("tasks_daily_claimed"));

    // Switches pages through the real toggle, found by object name under the panel. A renamed
    // toggle stops the lambda at its ASSERT, and the page checks after the call then fail too.
    auto tab = [&](const char* name) {
        engine::GameObject* go = engine::SceneManager::FindInChildren(panel->gameObject(), name);
        ASSERT_NE(go, nullptr);
        Tap(go->GetComponent<engine::Toggle>());
    };
    tab("Toggle_Weekies");
    EXPECT_TRUE(panel->go_Weekies->activeSelf());
    EXPECT_FALSE(panel->go_Dailies->activeSelf());
    Shot(Name("tasks_weekly"));
    tab("Toggle_Achievements");
    ASSERT_TRUE(panel->go_Achievements->activeSelf());
    ASSERT_EQ(panel->taskAchievements->items.size(), 10u);
    // Level 17 has passed the first goals of "reach level": that series can be claimed.
    grove::TaskAchievementsItem* reach = panel->taskAchievements->items[8].get();
    ASSERT_TRUE(reach->btn_Claim->gameObject()->activeSelf());
    int before = Diamonds();
    // Read before the tap, because the claim moves the series on to level 2 and the item's row may
    // then list another amount.
    int pay = reach->row->diamond;
    Tap(reach->btn_Claim.get());
    EXPECT_EQ(Diamonds(), before + pay);
    EXPECT_EQ(grove::TaskRules::AchievementLevel(grove::TaskAchievementsType::ReachLevel), 2);
    Shot(Name("tasks_achievements"));
    Tap(panel->btn_close.get());
    AdvanceSeconds(0.5);
    // The reference turns null once the closed window is destroyed; Tap's 0.6 s and the extra half
    // second give the closing time to finish.
    EXPECT_EQ(grove::TaskPanel::Instance.get(), nullptr);

    Tap(signIn->btn_self.get());
    // The button holds the calendar it opened in equipPanel, and the same reference is checked for
    // null after closing.
    grove::SignInPanel* calendar = signIn->equipPanel.get();
    ASSERT_NE(calendar, nullptr);
    ASSERT_EQ(calendar->btn_Days.size(), 7u);
    EXPECT_TRUE(calendar->btn_Days[0].go_tips->activeSelf());
    Shot(Name("signin_open"));
    // Day 1 pays exactly what it lists: 200 gold and 5 diamonds (the chests' computed gold is
    // theirs alone).
    before = Diamonds();
    // Both balances are taken again here, after the task rewards, so that the differences below
    // belong to the sign-in alone.
    double gold = Gold();
    Tap(calendar->btn_Days[0].btn.get());
    EXPECT_EQ(Diamonds(), before + 5);
    EXPECT_DOUBLE_EQ(Gold(), gold + 200);
    EXPECT_TRUE(calendar->btn_Days[0].go_Signin->activeSelf());
    // Claiming ends the day's offer in the rules and takes the dot off the button on the main
    // screen.
    EXPECT_FALSE(grove::SignInRules::CanGet());
    EXPECT_FALSE(signIn->go_Tips->activeSelf());
    Shot(Name("signin_claimed"));
    Tap(calendar->btn_close.get());
    AdvanceSeconds(0.5);
    EXPECT_EQ(signIn->equipPanel.get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, GoalsScenarioTest,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{1280, 720}),
                         [](const auto& info) {
                             // Becomes part of the test's name, such as "540x960"; it has to be
                             // unique for each parameter and made of letters, digits or
                             // underscores.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace

namespace {

// Midnight while the game runs: the daily page and the calendar turn over in that frame.
class GoalsMidnightTest : public grove::testing::WorldFixture {};

TEST_F(GoalsMidnightTest, TheDailyResetAndTheNextSignInDayHappenInTheFrameOfMidnight) {
    // Ten seconds before midnight, and set before StartGame so that the game opens its day on the
    // 14th.
    engine::Clock::Set(engine::Clock::FromLocal(2026, 3, 14, 23, 59, 50));  // a Saturday
    SetLevel(17);
    StartGame();
    grove::TaskProgress::AddTaskProgress(TaskDailiesType::CompleteOrders, 10);
    const auto& tasks = grove::TaskRules::Tasks(TaskPageType::TaskDailies);
    // The results are ignored, since ten orders need not complete each task. The check below asks
    // just for some points, and the chest claim then proves there are enough for the first chest.
    for (const auto& task : tasks) grove::TaskRules::ClaimTask(TaskPageType::TaskDailies, task);
    ASSERT_GT(grove::TaskRules::Points(TaskPageType::TaskDailies), 0);
    ASSERT_TRUE(grove::TaskRules::ClaimChest(TaskPageType::TaskDailies, 0));
    ASSERT_TRUE(grove::SignInRules::ClaimDay());
    ASSERT_EQ(grove::SignInRules::Day(), 1);
    // Orders count for the week as well; this value must survive the daily reset.
    const int weekly =
        grove::TaskProgress::GetTaskProgress(TaskPageType::TaskWeekies, TaskDailiesType::CompleteOrders);
    // Opened through its handler, without a tap, so that the window is already showing when the
    // day turns.
    grove::BtnTaskPanel::Instance->OnClickSelf();
    AdvanceSeconds(0.5);
    grove::TaskPanel* panel = grove::TaskPanel::Instance.get();
    ASSERT_NE(panel, nullptr);

    auto midnight = engine::Clock::FromLocal(2026, 3, 15);
    // The clock is read before each frame, so the points are checked while it is still the 14th
    // and the loop ends right after the frame that reaches midnight. The checks below therefore
    // see that frame's work and no later one.
    while (engine::Clock::Now() < midnight) {
        ASSERT_GT(grove::TaskRules::Points(TaskPageType::TaskDailies), 0) << "nothing resets before midnight";
        StepFrames(1);
    }
    // The first frame at or after midnight has run.
    EXPECT_EQ(grove::TaskRules::Points(TaskPageType::TaskDailies), 0);
    EXPECT_EQ(grove::TaskRules::BoxesClaimed(TaskPageType::TaskDailies), 0);
    EXPECT_EQ(
        grove::TaskProgress::GetTaskProgress(TaskPageType::TaskDailies, TaskDailiesType::CompleteOrders), 0);
    EXPECT_FALSE(grove::TaskProgress::IsClaimed(TaskPageType::TaskDailies, tasks[0].key));
    EXPECT_EQ(
        grove::TaskProgress::GetTaskProgress(TaskPageType::TaskWeekies, TaskDailiesType::CompleteOrders),
        weekly)
        << "the week goes on until Sunday night";
    // The claimed day 1 gives way to day 2, which can be claimed without reopening anything.
    EXPECT_EQ(grove::SignInRules::Day(), 2);
    EXPECT_TRUE(grove::SignInRules::CanGet());
    EXPECT_TRUE(grove::BtnSignInPanel::Instance->go_Tips->activeSelf());
    // The open window shows the fresh day.
    EXPECT_TRUE(panel->taskDailies->taskAwardDatas[0]->btn_un->gameObject()->activeSelf());
    EXPECT_FALSE(panel->taskDailies->taskDailiesItems[0]->go_end->activeSelf());
    EXPECT_EQ(log.Count("TaskDailies reset at"), 1);
    // Two more seconds of frames would show a reset that repeats while the clock stays past
    // midnight.
    AdvanceSeconds(2);
    EXPECT_EQ(log.Count("TaskDailies reset at"), 1) << "once";
}

// Raises the level in the running game and checks directly after SetLevel, with no frame in
// between: the buttons have to react to the level change itself. Level 11 against 12 fixes the
// calendar's threshold exactly; the task button is known here just to open after 12 and by 17.
TEST_F(GoalsMidnightTest, TheButtonsUnlockWithTheLevelAndTheCalendarCountsItsFirstDayAtOnce) {
    SetLevel(11);
    StartGame();
    grove::BtnSignInPanel* signIn = grove::BtnSignInPanel::Instance.get();
    grove::BtnTaskPanel* tasks = grove::BtnTaskPanel::Instance.get();
    ASSERT_TRUE(signIn && tasks);
    EXPECT_FALSE(signIn->gameObject()->activeSelf());
    EXPECT_FALSE(tasks->gameObject()->activeSelf());
    // While the button is locked no sign-in day is counted, so a new player doesn't lose days
    // before seeing the calendar.
    EXPECT_EQ(grove::SignInRules::Day(), 0);
    SetLevel(12);
    EXPECT_TRUE(signIn->gameObject()->activeSelf());
    EXPECT_EQ(grove::SignInRules::Day(), 1) << "a button that appears has its day to claim";
    EXPECT_TRUE(signIn->go_Tips->activeSelf());
    EXPECT_FALSE(tasks->gameObject()->activeSelf());
    SetLevel(17);
    EXPECT_TRUE(tasks->gameObject()->activeSelf());
}

}  // namespace

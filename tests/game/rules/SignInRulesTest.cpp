// The sign-in calendar's rules: one day per claimed day and passed midnight, the milestone
// chests of each ten-day cycle, and what each reward pays.
#include <gtest/gtest.h>

#include "TaskFixture.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/config/TempSignIn.h"
#include "game/rules/SignInRules.h"
#include "game/save/Archives.h"

namespace {

using grove::SignInRules;
using State = grove::SignInRules::ChestState;

class SignInRulesTest : public grove::testing::TaskFixture {
  protected:
    // Claims today's reward and counts the next day after the following midnight.
    static void SignInNextDay() {
        // The claim has to come first, since an unclaimed day keeps NextDay() from counting. A
        // failed ASSERT here leaves only this helper, not the test that called it.
        ASSERT_TRUE(SignInRules::ClaimDay());
        auto t = engine::Clock::ToLocal(engine::Clock::Now());
        SetClock(t.year, t.month, t.day + 1, 9);
        ASSERT_TRUE(SignInRules::NextDay());
    }
    // Writes the day count directly, past the claim and the clock, to reach late days or
    // impossible values in one step.
    static void SetDay(int d) {
        grove::Archives::SetArchiveCount(grove::ArchivesType::SignIn, SignInRules::DAY, d, "test");
    }
};

TEST_F(SignInRulesTest, ANewGameCountsDayOneClaimableAtOnce) {
    // The first start of an install stores "SignInCanGet" = true before any day is counted.
    grove::GamePlayerPrefs::SetBool(SignInRules::SIGNINCANGET, true);
    EXPECT_TRUE(SignInRules::NextDay());
    EXPECT_EQ(SignInRules::Day(), 1);
    EXPECT_TRUE(SignInRules::CanGet());
    // The button index starts at 0 while the days start at 1.
    EXPECT_EQ(SignInRules::TodayButton(), 0);
    EXPECT_EQ(SignInRules::BarValue(), 1);
    EXPECT_FALSE(SignInRules::NextDay()) << "not claimed yet";
}

TEST_F(SignInRulesTest, ADayIsCountedAtTheMidnightAfterTheClaimOnce) {
    SignInRules::NextDay();
    SetClock(2026, 3, 14, 15);
    ASSERT_TRUE(SignInRules::ClaimDay());
    EXPECT_FALSE(SignInRules::ClaimDay()) << "one claim per day";
    // The claim was made at 15:00, so the next day opens nine hours later.
    EXPECT_EQ(Due("SignIn"), "2026-03-15 00:00:00") << "midnight, not 24 hours later";
    SetClock(2026, 3, 14, 23, 59, 59);
    EXPECT_FALSE(SignInRules::NextDay());
    SetClock(2026, 3, 15, 0, 0, 1);
    // The restart makes the deadline come from the save, not from memory.
    Restart();
    EXPECT_TRUE(SignInRules::NextDay());
    EXPECT_FALSE(SignInRules::NextDay()) << "the same day again";
    EXPECT_EQ(SignInRules::Day(), 2);
    // Day 2 is open but not claimed, so the claimed days stay one behind.
    EXPECT_EQ(SignInRules::ClaimedDays(), 1);
}

TEST_F(SignInRulesTest, SkippedDaysAndAClockMovedBackCountNothingExtra) {
    SignInRules::NextDay();
    ASSERT_TRUE(SignInRules::ClaimDay());
    SetClock(2026, 3, 18, 10);  // three days away
    Restart();
    EXPECT_TRUE(SignInRules::NextDay());
    EXPECT_FALSE(SignInRules::NextDay());
    EXPECT_EQ(SignInRules::Day(), 2) << "a skipped day is simply not counted";
    // This claim sets the deadline to midnight of the 19th. With the clock back on the 16th that
    // is still ahead, so nothing is counted or paid until the 19th really begins.
    ASSERT_TRUE(SignInRules::ClaimDay());
    SetClock(2026, 3, 16, 10);  // back two days
    Restart();
    EXPECT_FALSE(SignInRules::NextDay());
    EXPECT_FALSE(SignInRules::ClaimDay());
    SetClock(2026, 3, 18, 22);
    EXPECT_FALSE(SignInRules::NextDay()) << "the day of the last claim";
    SetClock(2026, 3, 19, 0, 0, 1);
    EXPECT_TRUE(SignInRules::NextDay());
    EXPECT_EQ(SignInRules::Day(), 3);
}

TEST_F(SignInRulesTest, TheStripRepeatsEverySevenDaysAndTheBarEveryTen) {
    struct Case {
        int d, today, bar, base;
    };
    // The button is (d - 1) % 7, and -1 before the first day. The bar is (d - 1) % 10 + 1, so day
    // 10 fills it and day 11 starts again at 1 with a base of 10.
    for (Case c : {Case{0, -1, 0, 0}, Case{1, 0, 1, 0}, Case{7, 6, 7, 0}, Case{8, 0, 8, 0},
                   Case{10, 2, 10, 0}, Case{11, 3, 1, 10}, Case{21, 6, 1, 20}}) {
        SetDay(c.d);
        EXPECT_EQ(SignInRules::TodayButton(), c.today) << c.d;
        EXPECT_EQ(SignInRules::BarValue(), c.bar) << c.d;
        EXPECT_EQ(SignInRules::CycleBase(), c.base) << c.d;
    }
    SetDay(11);
    // The base of 10 plus the chest's own day in the cycle, which is 2 for chest 0 and 4 for chest
    // 1.
    EXPECT_EQ(SignInRules::MilestoneDay(0), 12);
    EXPECT_EQ(SignInRules::MilestoneDay(1), 14);
}

TEST_F(SignInRulesTest, MilestoneChestsPayOnceEachCycleEvenAfterTodaysClaim) {
    ASSERT_EQ(SignInRules::ChestCount(), 3) << "no more chests than calendar entries";
    SignInRules::NextDay();
    // NextDay() made it day 1, and three rounds of claiming lead to day 4. That reaches the chests
    // of days 2 and 4 but not the one of day 6.
    for (int i = 0; i < 3; ++i) SignInNextDay();
    ASSERT_EQ(SignInRules::Day(), 4);
    SignInRules::ClaimDay();
    EXPECT_EQ(SignInRules::StateOfChest(0), State::Claimable);
    EXPECT_EQ(SignInRules::StateOfChest(1), State::Claimable);
    EXPECT_EQ(SignInRules::StateOfChest(2), State::Locked);
    EXPECT_TRUE(SignInRules::HasTips()) << "the chests wait though today is claimed";
    // Chest 1 is taken before chest 0 on purpose: here the chests do not depend on each other's
    // order.
    EXPECT_TRUE(SignInRules::ClaimChest(1));
    EXPECT_FALSE(SignInRules::ClaimChest(1));
    EXPECT_FALSE(SignInRules::ClaimChest(2)) << "day 6 not reached";
    EXPECT_TRUE(SignInRules::ClaimChest(0));
    EXPECT_FALSE(SignInRules::HasTips());
    Restart();
    EXPECT_EQ(SignInRules::StateOfChest(0), State::Claimed);
    // The claim is recorded under the milestone day, 2 for chest 0. In the next cycle the same
    // chest belongs to day 12, which has no record yet.
    EXPECT_TRUE(grove::Archives::IsHaveArchive(grove::ArchivesType::SignIn, "AlreadyAward2"));
    SetDay(12);
    EXPECT_EQ(SignInRules::StateOfChest(0), State::Claimable) << "the next cycle brings new chests";
}

TEST_F(SignInRulesTest, ChestsAndDaysPayFromTheirOwnCopies) {
    // At level 15 a gold reward of chest 0 pays its count + 10000; day 1 pays exactly its count.
    grove::AwardsData chest = SignInRules::PreparedChest(0, 15);
    // The copy carries the milestone day 2, while the shared entry keeps its 20, as checked below.
    EXPECT_EQ(chest.i_UnlockSlider, 2);
    // d_Count is what is paid on top of Count.
    EXPECT_DOUBLE_EQ(chest.lis_Awards[0].d_Count, 10000);
    grove::AwardsData day = SignInRules::DayAwards(0);
    EXPECT_DOUBLE_EQ(day.lis_Awards[0].Count, 200);
    EXPECT_DOUBLE_EQ(day.lis_Awards[0].d_Count, 0);
    EXPECT_EQ(grove::TempSignIn::Instance().lis_TaskAwardData[0].i_UnlockSlider, 20)
        << "the entry is untouched";
    EXPECT_DOUBLE_EQ(SignInRules::PreparedChest(1, 13).lis_Awards[0].d_Count, 0) << "diamonds";
    // Index 9 is past the three calendar entries and gives an empty reward.
    EXPECT_TRUE(SignInRules::DayAwards(9).lis_Awards.empty());
}

TEST_F(SignInRulesTest, AStoredDayCountOrDeadlineThatIsGarbageIsClamped) {
    // A negative count is read as 0, so the next day is 1 and not -4.
    SetDay(-5);
    EXPECT_EQ(SignInRules::Day(), 0);
    EXPECT_TRUE(SignInRules::NextDay());
    EXPECT_EQ(SignInRules::Day(), 1);
    ASSERT_TRUE(SignInRules::ClaimDay());
    // Left as it is, this deadline would close the calendar until 2090.
    Timers().AddTime("SignIn", engine::Clock::FromLocal(2090, 5, 1));
    EXPECT_FALSE(SignInRules::NextDay()) << "clamped to the next midnight, which is still ahead";
    EXPECT_EQ(Due("SignIn"), "2026-03-15 00:00:00");
    SetClock(2026, 3, 15, 8);
    EXPECT_TRUE(SignInRules::NextDay());
}

}  // namespace

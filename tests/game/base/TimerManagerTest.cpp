/*
 * Exercises TimerManager's game-time timers: delays, repeats, shared tags, reuse of records,
 * changes made during a pass, and callbacks that throw. DoTime takes a list of callables and
 * returns a record, which goes back to a pool when the timer ends or is killed. Where exact
 * moments matter, a test writes the engine time itself and runs a single pass through StepAt; the
 * fixed-step test uses real frames instead.
 */
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/core/Time.h"
#include "game/base/Delegates.h"
#include "game/base/TimerManager.h"

namespace {

using grove::ED_Void;
using grove::TimerManager;

class TimerManagerTest : public grove::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        timers = TimerManager::Instance();
    }
    // Puts game time at `t` and runs one timer step, as a long physics step would.
    void StepAt(double t) {
        engine::Time::state().time = t;
        timers->AdvanceTime();
    }
    TimerManager* timers = nullptr;
    std::vector<double> fired;
    // Makes a callback that notes the game time of each call in fired, so an empty list shows that
    // no such timer ran.
    ED_Void Record() {
        ED_Void e;
        e.Add([this] { fired.push_back(engine::Time::timeAsDouble()); });
        return e;
    }
};

TEST_F(TimerManagerTest, ARepeatingTimerKeepsItsGridAcrossALongStep) {
    engine::Time::state().time = 10;
    int count = 0;
    ED_Void e;
    e.Add([&] { ++count; });
    auto* h = timers->DoTime(0.5f, 0.5f, e);  // due at 10.5, then every 0.5 s
    StepAt(10.5 + 1.6);
    EXPECT_EQ(count, 4) << "10.5, 11.0, 11.5 and 12.0 are not later than 12.1";
    // The next due time is counted from the last due time, 12.0 + 0.5, not from the step at 12.1.
    // Late steps therefore do not make the timer drift.
    EXPECT_DOUBLE_EQ(h->time, 12.5);
    StepAt(12.49);
    EXPECT_EQ(count, 4);
    // A timer is due when the time equals its moment, not only once it is later.
    StepAt(12.5);
    EXPECT_EQ(count, 5);
}

TEST_F(TimerManagerTest, AOneShotTimerFiresOnceWithItsArgumentsAndReturnsToThePool) {
    grove::ED_2Param<int, std::string> e;
    std::vector<std::string> got;
    // The arguments are kept with the timer and handed to both callables, in the order they were
    // added.
    e.Add([&](int n, std::string s) { got.push_back(std::to_string(n) + s); });
    e.Add([&](int n, std::string s) { got.push_back(s + std::to_string(n)); });
    timers->DoTime(1.0f, e, 7, std::string("x"));
    StepAt(0.99);
    EXPECT_TRUE(got.empty());
    StepAt(1.0);
    EXPECT_EQ(got, (std::vector<std::string>{"7x", "x7"}));
    StepAt(5);
    EXPECT_EQ(got.size(), 2u);
    EXPECT_EQ(timers->activeCount(), 0u);
    EXPECT_EQ(timers->pooledCount(), 1u);
}

TEST_F(TimerManagerTest, IndexesOnlyGrowAndPooledRecordsAreReused) {
    auto* a = timers->DoTime(0, Record());
    // Copied before the kill, because the same record is handed out again below and a->index would
    // then show the new number.
    int first = a->index;
    timers->DoKill(first);
    auto* b = timers->DoTime(0, Record());
    EXPECT_EQ(b, a) << "the killed record is taken from the pool";
    EXPECT_EQ(b->index, first + 1);
    EXPECT_EQ(timers->DoTime(0, ED_Void()), nullptr) << "an empty callback creates nothing";
}

TEST_F(TimerManagerTest, TimersWithTheSameTagDieTogetherWhenTheFirstFires) {
    int tag = 0;
    std::vector<int> order;
    ED_Void first, second;
    first.Add([&] { order.push_back(1); });
    second.Add([&] { order.push_back(2); });
    // The address of a local serves as the shared tag. When the first timer ends at 1 it takes the
    // second, due at 2, with it, so the step at 3 finds nothing.
    timers->DoTime(1, first)->SetId(&tag);
    timers->DoTime(2, second)->SetId(&tag);
    StepAt(1);
    StepAt(3);
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_EQ(timers->activeCount(), 0u);
}

TEST_F(TimerManagerTest, KillingUnknownTimersDoesNothing) {
    timers->DoTime(1, Record());
    int other = 0;
    timers->DoKill(12345);
    timers->DoKill(&other);
    // The live timer has no tag, and a null tag must not be taken to match untagged timers.
    timers->DoKill(nullptr);
    EXPECT_EQ(timers->activeCount(), 1u);
}

TEST_F(TimerManagerTest, ChangesDuringAStepNeitherSkipNorRepeatATimer) {
    std::vector<std::string> order;
    TimerManager::TimerHandler* victim = nullptr;
    ED_Void killer, a, b, late;
    late.Add([&] { order.push_back("appended"); });
    killer.Add([&] {
        order.push_back("killer");
        // Removes a timer the pass has not reached yet. If that shifted the list under the loop,
        // the second "a" behind it would be skipped.
        timers->DoKill(victim->index);
        // A timer with no delay added during the pass is already due, and it runs at the end of
        // that same pass.
        timers->DoTime(0, late);
    });
    a.Add([&] { order.push_back("a"); });
    b.Add([&] { order.push_back("b"); });
    timers->DoTime(1, a);
    timers->DoTime(1, killer);
    // Set after the killer was registered but before the step; the lambda captures the pointer by
    // reference, so it sees this value.
    victim = timers->DoTime(1, b);
    timers->DoTime(1, a);
    StepAt(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "killer", "a", "appended"}));
}

TEST_F(TimerManagerTest, AThrowingCallbackIsWarnedKillsItsTimerAndLetsTheOthersRun) {
    int after = 0;
    ED_Void bad;
    bad.Add([] { throw std::runtime_error("x"); });
    bad.Add([&] { ++after; });
    // Due at 1, 2, 3, 4 and 5 by the time of the step, yet the throw at the first firing ends the
    // timer, which leaves the count at 1.
    timers->DoTime(1, 1, bad);
    ED_Void once;
    // Throws an int, so catching only std::exception would let it escape from the step.
    once.Add([] { throw 1; });
    timers->DoTime(1, once);
    StepAt(5);
    EXPECT_EQ(after, 1) << "the rest of that timer's callables still ran, once";
    EXPECT_EQ(log.Count("回调一个循环错误"), 1);
    EXPECT_EQ(log.Count("回调一个错误"), 1);
    EXPECT_EQ(timers->activeCount(), 0u);
    StepAt(10);
    EXPECT_EQ(after, 1);
}

TEST_F(TimerManagerTest, TimersRunInTheFixedStepAndStandStillWhileTimeIsStopped) {
    ED_Void e;
    int count = 0;
    e.Add([&] { ++count; });
    timers->DoTime(0.5f, e);
    engine::Time::SetTimeScale(0);
    // Two seconds of frames pass with game time standing still, so none of the 0.5 s delay is used
    // up.
    AdvanceSeconds(2);
    EXPECT_EQ(count, 0);
    engine::Time::SetTimeScale(1);
    AdvanceSeconds(0.45);
    EXPECT_EQ(count, 0);
    // Brings game time to 0.55 s in all, just past the delay.
    AdvanceSeconds(0.1);
    EXPECT_EQ(count, 1);
}

TEST_F(TimerManagerTest, ClearAllTimerEmptiesEverything) {
    timers->DoTime(1, Record());
    timers->DoTime(1, 1, Record());
    timers->ClearAllTimer();
    StepAt(10);
    EXPECT_TRUE(fired.empty());
    // Cleared records go back to the pool, both the one-shot and the repeating one.
    EXPECT_EQ(timers->pooledCount(), 2u);
}

}  // namespace

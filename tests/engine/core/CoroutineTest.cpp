/*
 * Checks when coroutines resume and when they are dropped. Routines start on a host behaviour and
 * are moved on by stepping frames or advancing time, while vectors and counters in the test body
 * record how far they got. A lambda's captures live in the lambda object and not in the
 * coroutine's frame, so the lambdas are named locals that outlast the steps of their routines.
 * Timed calls made by name on the same host are tested too.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

using grove::testing::EngineFixture;
using namespace engine;

struct Host : Behaviour {
    ENGINE_CLONEABLE(Host)
};

class CoroutineTest : public EngineFixture {
  protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
};

// The log is held by reference, so it must outlive the routine; its last entry tells which wait
// was passed last.
Coroutine Mark(std::vector<std::string>& log, const char* name, float scaled, float real) {
    log.push_back(std::string(name) + ":start");
    co_await NextFrame{};
    log.push_back(std::string(name) + ":frame");
    co_await WaitForSeconds{scaled};
    log.push_back(std::string(name) + ":scaled");
    co_await WaitForSecondsRealtime{real};
    log.push_back(std::string(name) + ":real");
}

TEST_F(CoroutineTest, RunsAtOnceUpToTheFirstWaitThenOncePerFrame) {
    std::vector<std::string> log;
    host->StartCoroutine(Mark(log, "a", 0.05f, 0.05f));
    EXPECT_EQ(log, (std::vector<std::string>{"a:start"}));
    StepFrames(1);
    EXPECT_EQ(log.back(), "a:frame");
    StepFrames(10);
    EXPECT_EQ(log.back(), "a:real");
}

TEST_F(CoroutineTest, ScaledWaitsStandStillAtTimeScaleZeroButRealtimeWaitsGoOn) {
    std::vector<std::string> scaled, real;
    auto waitScaled = [&]() -> Coroutine {
        co_await WaitForSeconds{0.5f};
        scaled.push_back("done");
    };
    auto waitReal = [&]() -> Coroutine {
        co_await WaitForSecondsRealtime{0.5f};
        real.push_back("done");
    };
    host->StartCoroutine(waitScaled());
    host->StartCoroutine(waitReal());
    // Set after both routines have begun waiting: 2 s of real time pass, but game time gains
    // nothing on the 0.5 s wait.
    Time::SetTimeScale(0);
    AdvanceSeconds(2);
    EXPECT_TRUE(scaled.empty());
    EXPECT_EQ(real.size(), 1u);
    Time::SetTimeScale(1);
    AdvanceSeconds(0.6);
    EXPECT_EQ(scaled.size(), 1u);
}

TEST_F(CoroutineTest, WaitUntilAndNestedRoutines) {
    bool flag = false;
    std::vector<std::string> log;
    auto child = [&]() -> Coroutine {
        co_await WaitUntil{[&] { return flag; }};
        log.push_back("child");
    };
    auto parent = [&]() -> Coroutine {
        // The parent resumes only once the child has run to its end, hence the order in the log.
        co_await child();
        log.push_back("parent");
    };
    host->StartCoroutine(parent());
    StepFrames(5);
    EXPECT_TRUE(log.empty());
    flag = true;
    StepFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(CoroutineTest, StopsWithItsOwner) {
    int ticks = 0;
    auto forever = [&]() -> Coroutine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    host->StartCoroutine(forever());
    StepFrames(3);
    int before = ticks;
    host->gameObject()->SetActive(false);
    StepFrames(3);
    EXPECT_EQ(ticks, before);
    // Deactivating the owner removes the routine outright rather than pausing it.
    EXPECT_EQ(Coroutines::Count(), 0u);
}

TEST_F(CoroutineTest, ARoutineMayStopItself) {
    int after = 0;
    auto self = [&]() -> Coroutine {
        co_await NextFrame{};
        // The call returns into the still running routine, which goes on to its next wait and is
        // not resumed from there.
        host->StopAllCoroutines();
        co_await NextFrame{};
        ++after;
    };
    host->StartCoroutine(self());
    StepFrames(4);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(Coroutines::Count(), 0u);
}

TEST_F(CoroutineTest, ThrowingRoutineIsLoggedAndDropped) {
    auto bad = [&]() -> Coroutine {
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    };
    host->StartCoroutine(bad());
    // The exception is caught inside the frame step, so it reaches the log and not the test.
    StepFrames(2);
    EXPECT_TRUE(log.Contains("routine broke"));
    EXPECT_EQ(Coroutines::Count(), 0u);
}

TEST_F(CoroutineTest, InvokeAndInvokeRepeatingOnGameTime) {
    int once = 0, repeated = 0;
    host->Invoke(
        "once", [&] { ++once; }, 0.5f);
    host->InvokeRepeating(
        "rep", [&] { ++repeated; }, 0.0f, 0.25f);
    // The extra 0.01 s keeps the tick due at exactly 1.0 from hanging on rounding.
    AdvanceSeconds(1.01);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 5);  // at 0, 0.25, 0.5, 0.75, 1.0
    host->CancelInvoke("rep");
    EXPECT_FALSE(host->IsInvoking("rep"));
    AdvanceSeconds(1);
    EXPECT_EQ(repeated, 5);
}

}  // namespace

/*
 * Checks how the frame loop spreads work over a frame: fixed steps follow scaled game time, and
 * work asked for during a frame waits until its end. Small behaviours count or log their callbacks
 * while the tests step frames at 60 per second.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/loop/FrameLoop.h"

namespace {

using grove::testing::EngineFixture;
using namespace engine;

using FrameLoopTest = EngineFixture;

struct FixedCounter : Behaviour {
    ENGINE_CLONEABLE(FixedCounter)
    int fixed = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
        ++fixed;
        // Inside a fixed step deltaTime is the step length, 0.02, and not the length of the frame.
        seenDelta = Time::deltaTime();
    }
};

TEST_F(FrameLoopTest, FixedStepsFollowScaledTimeAndStopAtScaleZero) {
    auto* c = GameObject::Create("c")->AddComponent<FixedCounter>();
    StepFrames(1);  // Start
    // Drops any fixed step taken during the starting frame, so the count covers the next 60 frames
    // alone: 1 s / 0.02 s = 50.
    c->fixed = 0;
    StepFrames(60);  // one second at 60 frames per second
    EXPECT_EQ(c->fixed, 50);
    EXPECT_FLOAT_EQ(c->seenDelta, 0.02f);
    Time::SetTimeScale(0);
    StepFrames(60);
    EXPECT_EQ(c->fixed, 50);
    Time::SetTimeScale(2);
    StepFrames(30);  // half a second of frames is one second of game time
    EXPECT_EQ(c->fixed, 100);
}

struct FrameEndAsker : Behaviour {
    ENGINE_CLONEABLE(FrameEndAsker)
    std::string log;
    void Update() override {
        // Asking twice shows that requests add up instead of replacing one another.
        for (int i = 0; i < 2; ++i) FrameLoop::AtFrameEnd([this] { log += "end "; });
    }
    void LateUpdate() override { log += "late "; }
};

TEST_F(FrameLoopTest, WorkForTheFrameEndRunsAfterLateUpdateOrAtOnceOutsideAFrame) {
    auto* asker = GameObject::Create("asker")->AddComponent<FrameEndAsker>();
    StepFrames(1);
    EXPECT_EQ(asker->log, "late end end ");
    asker->log.clear();
    StepFrames(1);
    EXPECT_EQ(asker->log, "late end end ") << "each frame runs only what it asked for";
    std::string outside;
    // No frame is running here, so the call is made before AtFrameEnd returns.
    FrameLoop::AtFrameEnd([&outside] { outside = "ran"; });
    EXPECT_EQ(outside, "ran");
}

}  // namespace

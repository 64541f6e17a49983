/*
 * Runs the engine headless through Platform::Run and records the frame count at two points: when
 * the render hook fires and when the screenshot is saved. Each test sets a different way to end
 * the run or name the frame, then compares those lists with the one frame expected.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/core/Time.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Platform.h"

namespace grove::testing {
namespace {

// A headless run draws only the frame whose picture is written.
class HeadlessScreenshotTest : public EngineFixture {
  protected:
    engine::RunResult Run(engine::RunOptions o) {
        o.headless = true;
        o.screenshot = "picture.png";
        o.onRenderer = [this](SDL_Renderer* sdl, SDL_Surface*) {
            // A null renderer clears the hook, so drawing is recorded only while there is a
            // renderer.
            engine::FrameLoop::hooks().render =
                sdl ? std::function<void()>([this] { drawn.push_back(engine::Time::frameCount()); })
                    : nullptr;
        };
        // Nothing is written to disk; returning true is what lets the run report the screenshot as
        // saved.
        o.saveScreenshot = [this](const std::string&) {
            saved.push_back(engine::Time::frameCount());
            return true;
        };
        engine::RunResult r = engine::Platform::Run(o);
        // The hooks are shared beyond this fixture and the lambda holds `this`, so it must not
        // outlive the test.
        engine::FrameLoop::hooks().render = nullptr;
        return r;
    }
    std::vector<int> drawn, saved;
};

TEST_F(HeadlessScreenshotTest, OnlyTheLastFrameIsDrawn) {
    engine::RunOptions o;
    o.frames = 30;
    engine::RunResult r = Run(o);
    EXPECT_TRUE(r.screenshotSaved);
    EXPECT_EQ(r.frames, 30);
    EXPECT_EQ(drawn, std::vector<int>{30});
    EXPECT_EQ(saved, std::vector<int>{30});
}

TEST_F(HeadlessScreenshotTest, ARunOfSecondsDrawsItsLastFrame) {
    engine::RunOptions o;
    o.seconds = 0.5;
    Run(o);
    // Half a second ends at frame 30, which means 60 steps a second.
    EXPECT_EQ(drawn, std::vector<int>{30});
    EXPECT_EQ(saved, std::vector<int>{30});
}

TEST_F(HeadlessScreenshotTest, ANamedFrameIsDrawnAndTheRunGoesOn) {
    engine::RunOptions o;
    o.frames = 40;
    o.screenshotFrame = 12;
    engine::RunResult r = Run(o);
    EXPECT_EQ(r.frames, 40);
    EXPECT_EQ(drawn, std::vector<int>{12});
    EXPECT_EQ(saved, std::vector<int>{12});
}

TEST_F(HeadlessScreenshotTest, ARunEndedByAConditionIsDrawnOnceAtTheEnd) {
    engine::RunOptions o;
    // The end is not known in advance here, unlike with a frame or second limit.
    o.shouldQuit = [] { return engine::Time::frameCount() >= 7; };
    Run(o);
    EXPECT_EQ(drawn, std::vector<int>{7});
    EXPECT_EQ(saved, std::vector<int>{7});
}

TEST_F(HeadlessScreenshotTest, ANamedFrameBeyondTheRunFallsBackToTheLast) {
    engine::RunOptions o;
    o.frames = 5;
    o.screenshotFrame = 50;
    Run(o);
    EXPECT_EQ(saved, std::vector<int>{5});
    EXPECT_TRUE(log.Contains("before frame 50"));
}

}  // namespace
}  // namespace grove::testing

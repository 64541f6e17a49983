/*
 * Gives each test a fresh engine and steps it by hand: setup resets the engine state before it
 * pins the seed, clock and data folder, and each frame moves the clock and the loop by the same
 * amount.
 */
#include "EngineFixture.h"

#include <unistd.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/loop/EngineState.h"
#include "engine/loop/FrameLoop.h"

namespace grove::testing {

void EngineFixture::SetUp() {
    engine::ResetEngineState();
    engine::Log::SetStderr(false);
    engine::Random::Seed(1234);
    engine::Clock::Set(engine::Clock::FromLocal(2026, 3, 14, 10, 0, 0));
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps parallel runs of the same test out of each other's folder.
    dataDir =
        std::filesystem::temp_directory_path() / ("grove-test-" + std::string(info->test_suite_name()) + "-" +
                                                  info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
}

void EngineFixture::TearDown() {
    engine::ResetEngineState();
    engine::Clock::UseReal();
    engine::Log::SetStderr(true);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void EngineFixture::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine::Input::BeginFrame();
        engine::Clock::Advance(std::chrono::duration<double>(kFrame));
        engine::FrameLoop::Step(kFrame);
    }
}

void EngineFixture::AdvanceSeconds(double seconds) {
    // Rounds up, so 0.51 s (about 30.6 frames) runs 31; the tiny subtraction stops rounding noise
    // from adding a frame.
    StepFrames(static_cast<int>(std::ceil(seconds / kFrame - 1e-9)));
}

}  // namespace grove::testing

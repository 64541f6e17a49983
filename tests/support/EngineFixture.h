#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/loop/EngineState.h"

namespace grove::testing {

// A headless engine for one test: fixed 1/60 s frames, a seeded random source, a virtual wall
// clock, a temporary data folder and the captured log. Everything process-wide is reset before
// and after the test.
class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames of 1/60 s of unscaled time.
    void StepFrames(int frames);
    // Runs frames until at least `seconds` of unscaled time have passed.
    void AdvanceSeconds(double seconds);

    static constexpr float kFrame = 1.0f / 60.0f;
    std::filesystem::path dataDir;
    engine::LogCapture log;
};

}  // namespace grove::testing

#pragma once

namespace engine {

struct TimeState {
    double time = 0;
    float deltaTime = 0;
    double unscaledTime = 0;
    float unscaledDeltaTime = 0;
    double realtime = 0;
    double fixedTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    int frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

// The clocks of the frame loop. Scaled game time stands still while timeScale is 0; inside a
// fixed step deltaTime reads the fixed step.
class Time {
  public:
    static float time() { return static_cast<float>(s_.time); }
    static double timeAsDouble() { return s_.time; }
    static float deltaTime() { return s_.inFixedStep ? s_.fixedDeltaTime : s_.deltaTime; }
    static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static float realtimeSinceStartup() { return static_cast<float>(s_.realtime); }
    static double realtimeAsDouble() { return s_.realtime; }
    static float fixedTime() { return static_cast<float>(s_.fixedTime); }
    static float fixedDeltaTime() { return s_.fixedDeltaTime; }
    static float timeScale() { return s_.timeScale; }
    static void SetTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
    static int frameCount() { return s_.frameCount; }
    static int targetFrameRate() { return s_.targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_.targetFrameRate = fps; }
    static bool inFixedStep() { return s_.inFixedStep; }
    // Longest frame that game time follows; a longer stall is clamped so timers do not avalanche.
    static constexpr float maximumDeltaTime = 0.3333333f;

    // The loop's view of the clocks.
    static TimeState& state() { return s_; }
    static void Reset() { s_ = TimeState{}; }

  private:
    static inline TimeState s_{};
};

}  // namespace engine

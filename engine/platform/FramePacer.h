#pragma once

namespace engine {

// How often a window runs a frame and whether it draws it: at the full rate while it is played
// or something on screen moves fast, at a lower rate once it has been untouched and calm for a
// while, at a low rate without focus, and without drawing while minimised or hidden (the game
// keeps running on its clocks at every rate). Pure timing logic; the window driver sleeps.
class FramePacer {
  public:
    enum class Mode { Active, Calm, Unfocused, Hidden };

    struct Settings {
        double activeHz = 60;
        double calmHz = 8;  // slow changes (growth, idle loops) still read as motion
        double unfocusedHz = 5;
        double hiddenHz = 5;     // frames that run the game without drawing
        double calmAfter = 3.0;  // seconds untouched before the lower rate
    };

    FramePacer() = default;
    explicit FramePacer(const Settings& settings) : settings_(settings) {}

    // The full rate follows the game's target frame rate (<= 0: as the settings say).
    void SetActiveHz(double hz) {
        if (hz > 0) settings_.activeHz = hz;
    }
    // A pointer or key event at `now` (seconds on any steady clock).
    void Touched(double now) { lastTouch_ = now; }

    // The mode of the frame that starts at `now`.
    Mode Next(double now, bool focused, bool visible, bool fastMotion);
    // Seconds from the start of one frame of the mode to the start of the next.
    double Interval(Mode mode) const;
    static bool Draws(Mode mode) { return mode != Mode::Hidden; }

  private:
    Settings settings_;
    double lastTouch_ = -1e300;
};

}  // namespace engine

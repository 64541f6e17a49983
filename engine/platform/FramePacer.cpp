/*
 * Picks a frame's mode from visibility, focus and recent input, then turns that mode into a frame
 * interval.
 */
#include "engine/platform/FramePacer.h"

namespace engine {

FramePacer::Mode FramePacer::Next(double now, bool focused, bool visible, bool fastMotion) {
    // Order matters: visibility outranks focus, and focus outranks touches and motion.
    if (!visible) return Mode::Hidden;
    if (!focused) return Mode::Unfocused;
    if (fastMotion || now - lastTouch_ < settings_.calmAfter) return Mode::Active;
    return Mode::Calm;
}

double FramePacer::Interval(Mode mode) const {
    double hz = settings_.activeHz;
    switch (mode) {
        case Mode::Active:
            break;
        case Mode::Calm:
            hz = settings_.calmHz;
            break;
        case Mode::Unfocused:
            hz = settings_.unfocusedHz;
            break;
        case Mode::Hidden:
            hz = settings_.hiddenHz;
            break;
    }
    // 8 Hz gives 0.125 s; zero or less gives no wait.
    return hz > 0 ? 1.0 / hz : 0.0;
}

}  // namespace engine

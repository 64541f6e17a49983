/*
 * Checks how the pacer picks a mode from the time, the last touch, focus, visibility and fast
 * motion, then how a mode maps to an interval and to drawing or not. Times are passed in as plain
 * numbers, so nothing here waits on a clock.
 */
#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using engine::FramePacer;
using Mode = FramePacer::Mode;

TEST(FramePacerTest, TheRateFollowsFocusVisibilityTouchesAndMotion) {
    FramePacer pacer;
    // Rows below count from this touch: 12.9 is 2.9 later and still active, 13.5 is 3.5 later and
    // calm, so the calm-down time ends between them.
    pacer.Touched(10.0);
    struct Case {
        double now;
        bool focused, visible, fast;
        Mode mode;
    } cases[] = {
        {10.5, true, true, false, Mode::Active},    // just touched
        {12.9, true, true, false, Mode::Active},    // still within the calm-down time
        {13.5, true, true, false, Mode::Calm},      // untouched and nothing moves fast
        {13.5, true, true, true, Mode::Active},     // a burst or a moving camera
        {13.5, false, true, true, Mode::Unfocused}, // without focus, whatever moves
        {10.5, false, false, true, Mode::Hidden},   // minimised or hidden wins
        {10.5, true, false, false, Mode::Hidden},
    };
    // One pacer serves every row although the last two step back in time, so Next must not depend
    // on being called with rising times.
    for (const Case& c : cases)
        EXPECT_EQ(pacer.Next(c.now, c.focused, c.visible, c.fast), c.mode)
            << c.now << " " << c.focused << c.visible << c.fast;
    pacer.Touched(13.6);
    EXPECT_EQ(pacer.Next(13.7, true, true, false), Mode::Active) << "a touch wakes it";
}

TEST(FramePacerTest, IntervalsAndDrawing) {
    FramePacer pacer;
    pacer.SetActiveHz(60);
    EXPECT_NEAR(pacer.Interval(Mode::Active), 1.0 / 60, 1e-12);
    EXPECT_GT(pacer.Interval(Mode::Calm), pacer.Interval(Mode::Active));
    EXPECT_GE(pacer.Interval(Mode::Unfocused), pacer.Interval(Mode::Calm));
    pacer.SetActiveHz(30);
    EXPECT_NEAR(pacer.Interval(Mode::Active), 1.0 / 30, 1e-12);
    pacer.SetActiveHz(0);
    EXPECT_NEAR(pacer.Interval(Mode::Active), 1.0 / 30, 1e-12) << "no target rate keeps the last";
    EXPECT_TRUE(FramePacer::Draws(Mode::Calm));
    EXPECT_TRUE(FramePacer::Draws(Mode::Unfocused));
    EXPECT_FALSE(FramePacer::Draws(Mode::Hidden));
}

}  // namespace

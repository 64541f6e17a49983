/*
 * Checks the easing functions and the animation curves that turn progress into a value. Each ease
 * is run through one parameterised test for its end points and midpoint, while separate tests look
 * at overshoot, symmetry and the handling of curve keys. The expected numbers come from the
 * formulas, so a change to a curve's shape shows up here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace {

using namespace engine;

// One ease with its expected midpoint. The name becomes the suffix of the test's name, so it has
// to be unique and a valid identifier.
struct EaseCase {
    Ease ease;
    const char* name;
    float half;  // the value at t = 0.5
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, HitsTheEndPointsExactlyAndTheKnownMidpoint) {
    const EaseCase& c = GetParam();
    // The ends are compared exactly, because a value left at 0.9999999 would never equal its
    // target.
    EXPECT_EQ(ApplyEase(c.ease, 0), 0.0f);
    EXPECT_EQ(ApplyEase(c.ease, 1), 1.0f);
    // The tolerance is set by the steepest starts: a circular ease-out at 1e-6 is already at about
    // sqrt(2e-6) = 0.0014.
    EXPECT_NEAR(ApplyEase(c.ease, 1e-6f), 0.0f, 2e-3f) << "continuous at the start";
    EXPECT_NEAR(ApplyEase(c.ease, 1 - 1e-6f), 1.0f, 2e-3f) << "continuous at the end";
    EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.half, 1e-4f);
}

// In the power eases the In value is 0.5 to that power, so InQuint gives 0.03125. Each Out value
// is 1 minus its In partner, here 0.96875, and every InOut passes through 0.5.
INSTANTIATE_TEST_SUITE_P(
    All, EaseTest,
    ::testing::Values(
        EaseCase{Ease::Linear, "Linear", 0.5f}, EaseCase{Ease::InSine, "InSine", 0.2928932f},
        EaseCase{Ease::OutSine, "OutSine", 0.7071068f}, EaseCase{Ease::InOutSine, "InOutSine", 0.5f},
        EaseCase{Ease::InQuad, "InQuad", 0.25f}, EaseCase{Ease::OutQuad, "OutQuad", 0.75f},
        EaseCase{Ease::InOutQuad, "InOutQuad", 0.5f}, EaseCase{Ease::InCubic, "InCubic", 0.125f},
        EaseCase{Ease::OutCubic, "OutCubic", 0.875f}, EaseCase{Ease::InOutCubic, "InOutCubic", 0.5f},
        EaseCase{Ease::InQuart, "InQuart", 0.0625f}, EaseCase{Ease::OutQuart, "OutQuart", 0.9375f},
        EaseCase{Ease::InOutQuart, "InOutQuart", 0.5f}, EaseCase{Ease::InQuint, "InQuint", 0.03125f},
        EaseCase{Ease::OutQuint, "OutQuint", 0.96875f}, EaseCase{Ease::InOutQuint, "InOutQuint", 0.5f},
        EaseCase{Ease::InExpo, "InExpo", 0.03125f}, EaseCase{Ease::OutExpo, "OutExpo", 0.96875f},
        EaseCase{Ease::InOutExpo, "InOutExpo", 0.5f}, EaseCase{Ease::InCirc, "InCirc", 0.1339746f},
        EaseCase{Ease::OutCirc, "OutCirc", 0.8660254f}, EaseCase{Ease::InOutCirc, "InOutCirc", 0.5f},
        EaseCase{Ease::InElastic, "InElastic", -0.0156250f},
        EaseCase{Ease::OutElastic, "OutElastic", 1.0156250f},
        EaseCase{Ease::InOutElastic, "InOutElastic", 0.5f}, EaseCase{Ease::InBack, "InBack", -0.0876975f},
        EaseCase{Ease::OutBack, "OutBack", 1.0876975f}, EaseCase{Ease::InOutBack, "InOutBack", 0.5f},
        EaseCase{Ease::InBounce, "InBounce", 0.234375f}, EaseCase{Ease::OutBounce, "OutBounce", 0.765625f},
        EaseCase{Ease::InOutBounce, "InOutBounce", 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EaseShapeTest, BackOvershootsAndInOutIsSymmetric) {
    float lowest = 1;
    // The midpoint of InBack is only -0.0877, so the dip below -0.09 has to be searched for along
    // the curve.
    for (int i = 1; i < 100; ++i) lowest = std::min(lowest, ApplyEase(Ease::InBack, i / 100.0f));
    EXPECT_LT(lowest, -0.09f);
    // Symmetry means that the values at t and 1 - t add up to 1: InOutQuad gives 0.02 at 0.1 and
    // 0.98 at 0.9.
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutExpo, Ease::InOutBack,
                   Ease::InOutBounce, Ease::InOutElastic})
        for (float t : {0.1f, 0.3f, 0.45f})
            EXPECT_NEAR(ApplyEase(e, t) + ApplyEase(e, 1 - t), 1.0f, 1e-4f)
                << static_cast<int>(e) << " at " << t;
}

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsOutsideTheKeys) {
    AnimationCurve flat = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(flat.Evaluate(0.5f), 0.5f, 1e-6f);
    // 3t² - 2t³ at 0.25 is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6f) << "smoothstep with flat tangents";
    // In time order the keys are (0, 10), (1, 0) and (2, 4). Halfway along the segments that gives
    // 5 and 2, and outside them the first value 10 and the last value 4 hold.
    AnimationCurve line = AnimationCurve::Polyline({{1, 0}, {0, 10}, {2, 4}});  // unordered on purpose
    EXPECT_NEAR(line.Evaluate(0.5f), 5, 1e-5f);
    EXPECT_NEAR(line.Evaluate(1.5f), 2, 1e-5f);
    EXPECT_EQ(line.Evaluate(-3), 10);
    EXPECT_EQ(line.Evaluate(9), 4);
    AnimationCurve step{{0, 1, 0, HUGE_VALF}, {1, 5, HUGE_VALF, 0}};
    EXPECT_EQ(step.Evaluate(0.99f), 1) << "an infinite tangent holds the value";
    // The key is added last but must be filed by time, between 0 and 1, hence index 1.
    step.AddKey({0.5f, 3, 0, 0});
    EXPECT_EQ(step.keys()[1].time, 0.5f);
    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
}

}  // namespace

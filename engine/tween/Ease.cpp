/*
 * Maps a tween's linear progress to its eased fraction, using pure functions that keep no state.
 * ApplyEase settles the two ends first, then picks a formula. Most families define just the
 * in-curve: the out-curve is that curve turned around, 1 - in(1 - t), and InOut joins the two
 * halves. Bounce goes the other way, deriving its in-curve from OutBounce.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// With this pull the back curve dips to about -0.1, near x = 0.42, before it rises to 1.
constexpr float kBack = 1.70158f;

// Four arcs of one parabola, meeting at 1/d, 2/d and 2.5/d. Since n is d squared, the first arc
// reaches exactly 1 at t = 1/d. Each later arc is centred on its own span and lifted to touch 1 at
// both ends: the second is 0.5/d wide on each side, giving 0.25 + 0.75. Changing one constant
// breaks the joins.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out from an in-curve: the first half runs it, the second half mirrors it.
template <class In>
float InOut(float t, In in) {
    // With a square curve, 0.25 gives 0.125 and 0.75 gives 0.875. The halves meet at 0.5 because
    // the in-curve ends at 1.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    // Progress outside the range is clamped here, so overshoot comes from the curves alone.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    auto inPow = [](int n) { return [n](float x) { return Pow(x, n); }; };
    auto inSine = [](float x) { return 1 - std::cos(x * kPi / 2); };
    // At x = 0 the power would still be 2^-10, about 0.001, hence the explicit zero.
    auto inExpo = [](float x) { return x <= 0 ? 0.0f : std::exp2(10 * x - 10); };
    auto inCirc = [](float x) { return 1 - std::sqrt(std::fmax(0.0f, 1 - x * x)); };
    auto inBack = [](float x, float s) { return (s + 1) * x * x * x - s * x * x; };
    auto inElastic = [](float x) {
        if (x <= 0) return 0.0f;
        // The swing repeats every 0.3 of x while its size doubles every 0.1. At x = 1 the sine is
        // -1, so the curve ends on 1.
        return -std::exp2(10 * x - 10) * std::sin((x * 10 - 10.75f) * 2 * kPi / 3);
    };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return inSine(t);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return Pow(t, 2);
        case Ease::OutQuad:
            return 1 - Pow(1 - t, 2);
        case Ease::InOutQuad:
            return InOut(t, inPow(2));
        case Ease::InCubic:
            return Pow(t, 3);
        case Ease::OutCubic:
            return 1 - Pow(1 - t, 3);
        case Ease::InOutCubic:
            return InOut(t, inPow(3));
        case Ease::InQuart:
            return Pow(t, 4);
        case Ease::OutQuart:
            return 1 - Pow(1 - t, 4);
        case Ease::InOutQuart:
            return InOut(t, inPow(4));
        case Ease::InQuint:
            return Pow(t, 5);
        case Ease::OutQuint:
            return 1 - Pow(1 - t, 5);
        case Ease::InOutQuint:
            return InOut(t, inPow(5));
        case Ease::InExpo:
            return inExpo(t);
        case Ease::OutExpo:
            return 1 - inExpo(1 - t);
        case Ease::InOutExpo:
            return InOut(t, inExpo);
        case Ease::InCirc:
            return inCirc(t);
        case Ease::OutCirc:
            return 1 - inCirc(1 - t);
        case Ease::InOutCirc:
            return InOut(t, inCirc);
        case Ease::InElastic:
            return inElastic(t);
        case Ease::OutElastic:
            return 1 - inElastic(1 - t);
        case Ease::InOutElastic: {
            // At t = 0.5 the angle is a quarter turn backwards and w is -1, so both branches below
            // give 0.5 and join without a jump.
            float w = std::sin((20 * t - 11.125f) * 2 * kPi / 4.5f);
            return t < 0.5f ? -std::exp2(20 * t - 10) * w / 2 : std::exp2(-20 * t + 10) * w / 2 + 1;
        }
        case Ease::InBack:
            return inBack(t, kBack);
        case Ease::OutBack:
            return 1 - inBack(1 - t, kBack);
        case Ease::InOutBack:
            // InOut halves the dip, so the pull is raised to about 2.59, which keeps the dip near
            // -0.1.
            return InOut(t,
                         [](float x) { return (kBack * 1.525f + 1) * x * x * x - kBack * 1.525f * x * x; });
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, [](float x) { return 1 - OutBounce(1 - x); });
    }
    // Reached just for a value outside the enum, which then moves linearly.
    return t;
}

}  // namespace engine

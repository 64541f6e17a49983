// The person's limits the human bot plays with: a new target waits for the reaction time, the
// finger turns no faster than a hand does and misses by a bounded error, and the hand rests.
#include <gtest/gtest.h>

#include <cmath>

#include "game/bot/HumanHand.h"

namespace grove {
namespace {

constexpr double kFrame = 1.0 / 60;

TEST(HumanHandTest, ANewTargetIsActedOnOnlyAfterTheReactionTime) {
    HumanHand hand;
    double t = 0;
    EXPECT_FALSE(hand.Reacted(1, t));
    while (!hand.Reacted(1, t)) t += kFrame;
    EXPECT_GE(t, HumanHand::kReactMin - 1e-9);
    EXPECT_LE(t, HumanHand::kReactMax + kFrame);
    // Looking at another thing starts the clock again; the first one is new once more after it.
    EXPECT_FALSE(hand.Reacted(2, t));
    EXPECT_FALSE(hand.Reacted(1, t + kFrame));
}

TEST(HumanHandTest, TheFingerTurnsAtAHandsPaceAndMissesByABoundedAngle) {
    HumanHand hand;
    const float perFrame = HumanHand::kTurnDegreesPerSecond * static_cast<float>(kFrame);
    glm::vec2 wanted{1, 0};
    glm::vec2 last = hand.Steer(wanted, 0);
    double t = 0;
    float worst = 0;
    for (int i = 0; i < 600; ++i) {
        t += kFrame;
        // The wanted heading flips to the opposite side every two seconds.
        if (i % 120 == 0) wanted = -wanted;
        glm::vec2 now = hand.Steer(wanted, t);
        EXPECT_NEAR(glm::length(now), 1.0f, 1e-4f);
        float turned = std::acos(std::clamp(glm::dot(now, last), -1.0f, 1.0f)) * 57.29578f;
        EXPECT_LE(turned, perFrame + 0.01f) << "frame " << i;
        last = now;
        // A second after a flip the finger has come round, up to the aiming error.
        if (i % 120 == 90) {
            float off = std::acos(std::clamp(glm::dot(now, wanted), -1.0f, 1.0f)) * 57.29578f;
            EXPECT_LE(off, HumanHand::kAimErrorDegrees + 0.01f) << "frame " << i;
            worst = std::max(worst, off);
        }
    }
    EXPECT_GT(worst, 1.0f) << "it does miss now and then";
}

TEST(HumanHandTest, TheHandLiftsBetweenStrokesAndRestsNowAndThen) {
    HumanHand hand;
    double t = 0, resting = 0;
    int lifts = 0;
    bool was = false;
    for (; t < 120; t += kFrame) {
        bool now = hand.Resting(t);
        if (now) resting += kFrame;
        if (now && !was) ++lifts;
        was = now;
    }
    // Two minutes: strokes of 2-5 s with short lifts, and rests of 2-5 s every 15-30 s.
    EXPECT_GE(lifts, 120 / (HumanHand::kStrokeMax + HumanHand::kLiftMax) - 2);
    EXPECT_GT(resting, 120 * 0.1);
    EXPECT_LT(resting, 120 * 0.5) << "it plays most of the time";
}

}  // namespace
}  // namespace grove

/*
 * Slows and blurs the bot's input with random pauses, reaction delays and a limited turning speed.
 * The three queries are independent of each other but draw from one seeded generator, so the order
 * of calls affects the values. Each expects a time that does not run backwards.
 */
#include "game/bot/HumanHand.h"

#include <algorithm>
#include <cmath>

namespace grove {
namespace {
constexpr float kDegrees = 57.2957795f;

float Wrap(float radians) {
    return std::remainder(radians, 2 * 3.14159265f);
}
}  // namespace

HumanHand::HumanHand(unsigned seed) : rng_(seed) {
    reaction_ = Uniform(kReactMin, kReactMax);
    rest_.at = Uniform(kRestEveryMin, kRestEveryMax);
    lift_.at = Uniform(kStrokeMin, kStrokeMax);
}

float HumanHand::Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

bool HumanHand::Holds(Pause& pause, double now, float everyMin, float everyMax, float lastMin,
                      float lastMax) {
    // until lying before at marks a pause not yet begun. With at 10 and a drawn length of 3, it
    // holds until 13, then at moves past 13 and arms the next.
    if (now >= pause.at && pause.until < pause.at) pause.until = now + Uniform(lastMin, lastMax);
    if (now < pause.until) return true;
    if (now >= pause.at) pause.at = now + Uniform(everyMin, everyMax);
    return false;
}

bool HumanHand::Resting(double now) {
    bool resting = Holds(rest_, now, kRestEveryMin, kRestEveryMax, kRestMin, kRestMax);
    // Both are evaluated before they are combined, so a rest does not stall the stroke schedule.
    bool lifted = Holds(lift_, now, kStrokeMin, kStrokeMax, kLiftMin, kLiftMax);
    return resting || lifted;
}

bool HumanHand::Reacted(int thing, double now) {
    if (thing != focus_) {
        focus_ = thing;
        focusSince_ = now;
        reaction_ = Uniform(kReactMin, kReactMax);
    }
    return now - focusSince_ >= reaction_;
}

glm::vec2 HumanHand::Steer(glm::vec2 wanted, double now) {
    if (now >= aimUntil_) {
        aimError_ = Uniform(-kAimErrorDegrees, kAimErrorDegrees) / kDegrees;
        aimUntil_ = now + Uniform(kAimHoldMin, kAimHoldMax);
    }
    float goal = std::atan2(wanted.y, wanted.x) + aimError_;
    // The first call counts as one second, enough to reach any heading at once.
    float dt = lastSteer_ < 0 ? 1.0f : static_cast<float>(now - lastSteer_);
    lastSteer_ = now;
    float turn = Wrap(goal - heading_);
    float most = kTurnDegreesPerSecond / kDegrees * dt;
    heading_ = Wrap(heading_ + std::clamp(turn, -most, most));
    return {std::cos(heading_), std::sin(heading_)};
}

}  // namespace grove

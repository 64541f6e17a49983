#pragma once
#include <glm/glm.hpp>
#include <random>

namespace grove {

// The limits of a person's hand, laid over the bot: a thing that comes into view (a tree, a
// drop, a card to tap) is acted on only after a reaction time; the finger's heading lags behind
// the wanted one and carries an aiming error that drifts; the finger drags in strokes of a few
// seconds and is lifted in between, and now and then the hand rests for longer. Its own random
// source leaves the game's draws alone.
class HumanHand {
  public:
    // Seconds from seeing a new target to acting on it.
    static constexpr float kReactMin = 0.5f, kReactMax = 1.0f;
    // The aiming error, in degrees either side, drawn afresh every so often.
    static constexpr float kAimErrorDegrees = 35;
    static constexpr float kAimHoldMin = 0.5f, kAimHoldMax = 1.5f;
    // How fast the finger turns toward the wanted heading, degrees per second.
    static constexpr float kTurnDegreesPerSecond = 180;
    // Strokes of the finger and the lifts between them.
    static constexpr float kStrokeMin = 2, kStrokeMax = 5;
    static constexpr float kLiftMin = 0.3f, kLiftMax = 0.9f;
    // A longer rest (looking at the cards, the counters) every half minute or so.
    static constexpr float kRestEveryMin = 15, kRestEveryMax = 30;
    static constexpr float kRestMin = 2, kRestMax = 5;

    explicit HumanHand(unsigned seed = 16);

    // True while the hand rests or is lifted between strokes; the bot lifts the finger and does
    // nothing.
    bool Resting(double now);
    // True once `thing` (an instance id) has been the focus for the reaction time; a new thing
    // restarts the clock.
    bool Reacted(int thing, double now);
    // The heading the finger pushes when `wanted` (a unit vector on the screen) is meant.
    glm::vec2 Steer(glm::vec2 wanted, double now);

  private:
    float Uniform(float lo, float hi);

    std::mt19937 rng_;
    int focus_ = 0;
    double focusSince_ = 0;
    float reaction_ = 0;
    struct Pause {
        double at = 0, until = -1;
    };
    // Whether `pause` holds at `now`; the next one is scheduled `every` after this one ends.
    bool Holds(Pause& pause, double now, float everyMin, float everyMax, float lastMin, float lastMax);
    Pause rest_, lift_;
    float aimError_ = 0;
    double aimUntil_ = -1;
    float heading_ = 0;
    double lastSteer_ = -1;
};

}  // namespace grove

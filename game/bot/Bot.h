#pragma once
#include <glm/glm.hpp>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/bot/BotBooster.h"
#include "game/bot/BotShopper.h"
#include "game/bot/BotCollector.h"
#include "game/bot/BotOutfitter.h"

namespace grove {

class TaskController;

// Plays the game through the pointer, like a player with one finger: it walks to the nearest
// ripe tree or drop by dragging the joystick, hands in complete orders by tapping their cards,
// switches buffs on when they are free or affordable and closes the level-up window; with nothing
// to hand in it buys what is cheapest (BotShopper). It reads the world only through public
// accessors and feeds engine::Input once per frame (before the frame's step).
class Bot {
  public:
    // Where the finger presses to walk: the middle of the map view, clear of the panels.
    static constexpr glm::vec2 kWalkCentre{270, 520};
    static constexpr float kStickReach = 80;
    // A target the character has not reached in this many seconds is left alone for a while.
    static constexpr float kGiveUpSeconds = 8;
    static constexpr float kShunSeconds = 20;

    // One frame of play; `now` is the run's time in seconds.
    void Step(double now);

    int taps() const { return taps_; }

    // Walking without moving this far in this many frames counts as a lost press.
    static constexpr float kMovedEnough = 0.05f;
    static constexpr int kStillFrames = 30;

  private:
    bool TapSomething(double now);
    void Tap(glm::vec2 at);
    void Walk(double now);
    void Release();

    bool walking_ = false;
    bool tapUpPending_ = false;
    int rest_ = 0;
    glm::vec2 finger_{0};
    glm::vec2 tapAt_{0};
    int taps_ = 0;
    int frame_ = 0;
    int stillSince_ = 0;
    glm::vec3 lastPosition_{0};
    // The current walking target and since when it is chased.
    engine::Ref<engine::Object> target_;
    double targetSince_ = 0;
    std::map<int, double> shunned_;  // instance id -> until
    std::map<int, int> panelSeen_;
    engine::Ref<engine::GameObject> windows_;
    engine::Ref<TaskController> board_;  // window instance id -> first frame seen
    BotBooster booster_;
    BotShopper shopper_;
    BotOutfitter outfitter_;
    BotCollector collector_;
};

}  // namespace grove

#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/GameObject.h"

namespace engine {
class Button;
}

namespace grove {

class EquipPanel;
class EquipDataPanel;
class MergePanel;

// The bot's care of its equipment, through the equipment windows like a player: now and then it
// opens the equipment window, wears the best item of each kind, merges three equal items when it
// has them, spends its blueprints and gold on the worn items, and closes the windows again.
class BotOutfitter {
  public:
    // Seconds between two visits of the equipment window.
    static constexpr double kVisitEvery = 45;
    // Taps in one visit before it gives up (a tap the game did not take repeats otherwise).
    static constexpr int kTapsPerVisit = 60;

    struct Move {
        bool busy = false;             // the outfitter holds the finger this frame
        std::optional<glm::vec2> tap;  // where to tap, when it taps
    };
    // The next move at run time `now`.
    Move Next(double now);

  private:
    Move InEquipPanel(EquipPanel& panel);
    Move InDataPanel(EquipDataPanel& panel);
    Move InMergePanel(MergePanel& panel);
    Move Finish(const engine::Button* closeButton);
    static constexpr int kOpenTries = 10;
    engine::Ref<engine::GameObject> windows_;  // the layer windows open under
    double now_ = 0;
    double nextVisit_ = 0;
    int taps_ = 0;
    int opens_ = 0;
};

}  // namespace grove

#pragma once
#include <optional>
#include "game/save/Scientific.h"

namespace grove {

class MapManager;

// What this run did, for the summary at exit: trees harvested (a tree leaves the map only when
// it is harvested, so every drop of the map's tree count is one), the purchases with gold, and
// when the first steps of a new player were reached, in seconds of the run's unscaled time. Every
// purchase and level-up is logged with the run's time, for pacing measurements.
class RunStats {
  public:
    // Follows the running game's map and the milestones (call every frame; it attaches once per
    // map). `now` is the run's unscaled time in seconds.
    static void Follow(double now);
    static int Harvested();
    static int Purchases();
    static Scientific GoldSpent();
    // Trees on the map now (0 without a map).
    static int Trees();

    // The first frame in which the character walked, an order was handed in, the player was at
    // level 2 or above, and something was upgraded or bought with gold (a material, an item or a
    // character gain); empty until it happens. Each is logged once as "Pacing: <name> at <s> s".
    struct Milestones {
        std::optional<double> firstMove, firstOrder, level2, firstUpgrade;
    };
    static const Milestones& Reached();

    // Equipment items owned, and worn slots filled.
    static int Equipment();
    static int Worn();
    // Task, chest and achievement rewards claimed in this run.
    static int TasksClaimed();
    // Sign-in rewards claimed on this save.
    static int SignInDays();
};

}  // namespace grove

#pragma once
#include "game/save/Scientific.h"

namespace grove {

class MapManager;

// What this run did, for the summary at exit: trees harvested (a tree leaves the map only when
// it is harvested, so every drop of the map's tree count is one) and the purchases with gold.
// Every purchase and level-up is logged with the run's time, for pacing measurements.
class RunStats {
  public:
    // Follows the running game's map (call every frame; it attaches once per map).
    static void Follow();
    static int Harvested();
    static int Purchases();
    static Scientific GoldSpent();
    // Trees on the map now (0 without a map).
    static int Trees();
    // Equipment items owned, and worn slots filled.
    static int Equipment();
    static int Worn();
    // Task, chest and achievement rewards claimed in this run.
    static int TasksClaimed();
    // Sign-in rewards claimed on this save.
    static int SignInDays();
};

}  // namespace grove

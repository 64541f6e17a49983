#pragma once

namespace grove {

// Why the game clock is stopped. Several reasons can overlap (the window loses focus while an
// ad covers the game); the clock runs again only when none is left, at the scale it had before.
enum class PauseReason { Focus, Ad };

class GamePause {
  public:
    static void Add(PauseReason reason);
    static void Remove(PauseReason reason);
    static bool IsPaused();
    static bool Has(PauseReason reason);
};

}  // namespace grove

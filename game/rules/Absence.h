#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"

namespace grove {

// What happened while the game was away, from the moment it lost focus (or was closed) to the
// moment it came back.
struct AbsenceReport {
    engine::Clock::time_point left{};
    engine::Clock::time_point back{};
    double seconds = 0;
    int treesGrown = 0;
    bool mapWasFull = false;
    bool mapIsFull = false;
};

// The welcome-back summary: features that have something to say about an absence (a buff that
// ran out, a reward now ready) register a note; the window lists what they return.
class Absence {
  public:
    // Absences shorter than this pass without a window.
    static constexpr double kWelcomeBackSeconds = 120;

    // Returns the lines a feature adds for this absence (none when it has nothing to say).
    using Note = std::function<std::vector<std::string>(const AbsenceReport&)>;
    static void AddNote(Note note);
    static std::vector<std::string> Notes(const AbsenceReport& report);

    // The report of the latest absence, for the window.
    static const AbsenceReport& Last();
    static void SetLast(const AbsenceReport& report);
};

}  // namespace grove

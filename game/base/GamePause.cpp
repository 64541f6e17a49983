/*
 * Stops the clock while a set of reasons is non-empty. Being a set, it counts a reason added twice
 * once, and one Remove clears it.
 */
#include "game/base/GamePause.h"

#include <set>

#include "engine/core/Statics.h"
#include "engine/core/Time.h"

namespace grove {
namespace {

struct PauseState {
    std::set<PauseReason> reasons;
    float resumeScale = 1;
};

PauseState& S() {
    static PauseState s;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] { s = PauseState{}; });
    }
    return s;
}

}  // namespace

void GamePause::Add(PauseReason reason) {
    PauseState& s = S();
    // Only the first reason saves the scale. A second one would find the clock at 0 and save that,
    // leaving the game stopped for good.
    if (s.reasons.empty()) s.resumeScale = engine::Time::timeScale();
    s.reasons.insert(reason);
    engine::Time::SetTimeScale(0);
}

void GamePause::Remove(PauseReason reason) {
    PauseState& s = S();
    // Removing a reason that was not set must not touch a running clock's scale.
    if (!s.reasons.erase(reason)) return;
    if (s.reasons.empty()) engine::Time::SetTimeScale(s.resumeScale);
}

bool GamePause::IsPaused() {
    return !S().reasons.empty();
}
bool GamePause::Has(PauseReason reason) {
    return S().reasons.count(reason) > 0;
}

}  // namespace grove

/*
 * Keeps lifetime totals in GamePlayerPrefs, one key per figure, and passes level and sign-in
 * figures through from their own records. Played time waits in an in-memory sum until it is large
 * enough for Flush to hand it to Add, and Get adds the waiting part so readers see it at once.
 */
#include "game/rules/Statistics.h"

#include <cmath>

#include "engine/core/Statics.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/rules/PlayerLevelManager.h"
#include "game/rules/SignInRules.h"

namespace grove {
namespace {

// Play time not stored yet.
double& Unsaved() {
    static double unsaved = 0;
    static const bool registered = [] {
        engine::Statics::OnReset([] { unsaved = 0; });
        return true;
    }();
    (void)registered;
    return unsaved;
}

// A missing, negative or non-finite stored value reads as 0, so Add builds on a usable number.
double Stored(Statistic figure) {
    double value = GamePlayerPrefs::GetDouble(Statistics::Key(figure), 0);
    return std::isfinite(value) && value > 0 ? value : 0;
}

}  // namespace

std::string Statistics::Key(Statistic figure) {
    return "Statistics_" + EnumString(figure);
}

void Statistics::Add(Statistic figure, double amount) {
    if (!std::isfinite(amount) || amount <= 0) return;
    GamePlayerPrefs::SetDouble(Key(figure), Stored(figure) + amount);
}

double Statistics::Get(Statistic figure) {
    return Stored(figure) + (figure == Statistic::PlayedSeconds ? Unsaved() : 0);
}

void Statistics::AddPlayTime(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return;
    double& unsaved = Unsaved();
    unsaved += seconds;
    // The whole sum goes at once: 9.5 waiting plus 0.75 stores 10.25 and leaves 0.
    if (unsaved >= kPlayTimeFlushSeconds) Flush();
}

void Statistics::Flush() {
    double& unsaved = Unsaved();
    if (unsaved <= 0) return;
    Add(Statistic::PlayedSeconds, unsaved);
    unsaved = 0;
}

int Statistics::HighestLevel() {
    // The level only ever rises.
    return PlayerLevelManager::GetPlayerLevel();
}

int Statistics::DaysSignedIn() {
    return SignInRules::ClaimedDays();
}

}  // namespace grove

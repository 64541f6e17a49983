#pragma once
#include <string>

#include "engine/core/Clock.h"

namespace grove {

class TimeManager;

// The deadlines of the daily and weekly resets and of the sign-in day, always strictly after the
// moment they are computed from, and the check of a stored deadline.
namespace ResetClock {

// The start of the local day after `now`.
engine::Clock::time_point NextMidnight(engine::Clock::time_point now);
// This week's Sunday at 23:59:59 (weeks run Monday to Sunday); in the last second of a week, the
// next week's, so a re-armed deadline never lies at or before `now`.
engine::Clock::time_point WeekEnd(engine::Clock::time_point now);

// Whether the countdown `key` asks for its reset: missing, complete or passed. A deadline beyond a year
// after `natural` cannot come from this game's clock (a damaged store): it is logged and re-armed
// to `natural`, and does not ask for a reset. A deadline that lies ahead because the clock moved
// back is honoured, so a period is never reset twice.
bool IsDue(TimeManager& timers, const std::string& key, engine::Clock::time_point natural);

}  // namespace ResetClock
}  // namespace grove

/*
 * Computes when the daily and weekly periods end and judges whether a stored countdown has run
 * out. IsDue leaves a due countdown as it is, so the caller must arm the next deadline with
 * AddTime.
 */
#include "game/rules/ResetClock.h"

#include <chrono>

#include "engine/core/Log.h"
#include "game/base/TimeManager.h"

namespace grove::ResetClock {

engine::Clock::time_point NextMidnight(engine::Clock::time_point now) {
    auto t = engine::Clock::ToLocal(now);
    return engine::Clock::FromLocal(t.year, t.month, t.day + 1);
}

engine::Clock::time_point WeekEnd(engine::Clock::time_point now) {
    auto t = engine::Clock::ToLocal(now);
    // Days to Sunday, which is weekday 0: Wednesday, 3, gives 4, and Sunday gives 0.
    int forward = (7 - t.weekday) % 7;
    auto sunday = engine::Clock::FromLocal(t.year, t.month, t.day + forward, 23, 59, 59);
    if (sunday <= now) sunday = engine::Clock::FromLocal(t.year, t.month, t.day + forward + 7, 23, 59, 59);
    return sunday;
}

bool IsDue(TimeManager& timers, const std::string& key, engine::Clock::time_point natural) {
    if (timers.GetComplete(key)) return true;
    // Passed but not yet seen by the frame's check (the first frame after a start).
    auto remain = timers.GetRemainTime(key);
    if (remain.count() <= 0) return true;
    // The limit counted from now: with `natural` 5 hours ahead it is 5 + 8784 = 8789 hours.
    auto beyond =
        std::chrono::duration<double>(natural - engine::Clock::Now()) + std::chrono::hours(24 * 366);
    if (remain <= beyond) return false;
    engine::Log::Warning("ResetClock: the deadline of " + key +
                         " lies more than a year ahead; it is set to " + engine::Clock::Format(natural));
    timers.AddTime(key, natural);
    return false;
}

}  // namespace grove::ResetClock

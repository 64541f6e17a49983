/*
 * Keeps each buff's state in one stored countdown and derives active, cooling and free from the
 * seconds left. SetBuffTime writes the countdown and then calls the buff's listeners; the queries
 * all go through Remaining, which also repairs a stored value that is unreadable or too far ahead.
 * Times come from the buff table and pass through SafeTime first, so the sums and comparisons work
 * on finite values of 0 or more. The listener table is shared by the whole run and emptied on a
 * statics reset.
 */
#include "game/world/Buff.h"

#include <cmath>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "game/base/Delegates.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/config/BuffTemplate.h"

namespace grove {
namespace {

std::map<BuffType, ED_Void>& dic_Callback() {
    static std::map<BuffType, ED_Void> callbacks;
    static bool registered = false;
    // The flag registers the reset hook once, however often the table is fetched.
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] { callbacks.clear(); });
    }
    return callbacks;
}

// A table time as the rules use it: not negative and finite. Each bad row is logged once per run.
double SafeTime(BuffType buff, const char* column, double value) {
    if (std::isfinite(value) && value >= 0) return value;
    static std::set<std::string> reported;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] { reported.clear(); });
    }
    std::string what = std::string(EnumName(buff)) + "." + column;
    if (reported.insert(what).second)
        engine::Log::Error("BuffTemplate " + what + " = " + std::to_string(value) + " is no time; using 0");
    return 0;
}

}  // namespace

std::string Buff::TimeKey(BuffType buff) {
    return "BuffTime" + std::string(EnumName(buff));
}

std::string Buff::ActiveKey(BuffType buff) {
    return "IsActive" + std::string(EnumName(buff));
}

double Buff::Remaining(BuffType buff) {
    std::string key = TimeKey(buff);
    if (!GamePlayerPrefs::HasKey(key)) return 0.0;
    double end = 0;
    if (!GamePlayerPrefs::TryParseDouble(GamePlayerPrefs::GetString(key, ""), end) || !std::isfinite(end)) {
        // Unreadable: the buff is free, and the bad value goes so it is reported once.
        engine::Log::Warning("Buff: " + key + " holds no time; the buff is free");
        GamePlayerPrefs::DeleteKey(key);
        return 0.0;
    }
    double r = GamePlayerPrefs::GetCountdownTime(key, 0);
    // With 30 s active and 60 s cooling the period is 90: 91 s left passes, 92 s is stored again
    // as 90. A buff without a table row has a period of 0, so a countdown of more than one second
    // is cut to 0.
    double period = KeepTime(buff) + CoolingTime(buff);
    // One second of slack: the countdown is rounded to whole seconds.
    if (r > period + 1.0) {
        engine::Log::Warning("Buff: " + key + " ends " + std::to_string(r) + " s from now, beyond its " +
                             std::to_string(period) + " s period; clamped");
        GamePlayerPrefs::SetCountdown(key, period);
        r = period;
    }
    return r;
}

double Buff::KeepTime(BuffType buff) {
    auto temp = BuffTemplate::Tem(buff);
    return temp ? SafeTime(buff, "KeepTime", temp->KeepTime) : 0.0;
}

double Buff::CoolingTime(BuffType buff) {
    auto temp = BuffTemplate::Tem(buff);
    return temp ? SafeTime(buff, "coolingTime", temp->coolingTime) : 0.0;
}

bool Buff::IsActive(BuffType buff) {
    double time = 0;
    return IsActive(buff, time);
}

bool Buff::IsActive(BuffType buff, double& time) {
    double r = Remaining(buff), cooling = CoolingTime(buff);
    // With a cool-down of 60, 75 s left means active for 15 s more; exactly 60 left is no longer
    // active and counts as cooling, so the two states never overlap.
    time = r > cooling ? r - cooling : 0.0;
    return r > cooling;
}

bool Buff::IsCooling(BuffType buff) {
    double time = 0;
    return IsCooling(buff, time);
}

bool Buff::IsCooling(BuffType buff, double& time) {
    double r = Remaining(buff);
    // The lower bound separates cooling from free: 0 s left is neither active nor cooling.
    bool cooling = r > 0 && r <= CoolingTime(buff);
    time = cooling ? r : 0.0;
    return cooling;
}

void Buff::SetBuffTime(BuffType buff) {
    auto temp = BuffTemplate::Tem(buff);
    if (!temp) {
        engine::Log::Error("Buff: no BuffTemplate row for " + std::string(EnumName(buff)));
        return;
    }
    double keep = KeepTime(buff);
    // A missing row was refused above; this catches a row whose time is 0 or was turned into 0 by
    // SafeTime.
    if (keep <= 0) {
        engine::Log::Error("Buff: " + std::string(EnumName(buff)) + " has no active time; not switched on");
        return;
    }
    // Stored before the listeners run, because they ask IsActive themselves and must find the new
    // period. Switching on a running buff restarts the full period and adds nothing to it.
    GamePlayerPrefs::SetCountdown(TimeKey(buff), keep + CoolingTime(buff));
    DoCallback(buff);
}

// Drops the whole countdown, so active time still running ends as well; the listeners are not
// called.
void Buff::CancelCooling(BuffType buff) {
    GamePlayerPrefs::DeleteKey(TimeKey(buff));
}

void Buff::AddCallback(BuffType buff, Listener callback) {
    dic_Callback()[buff].Add(callback.key, std::move(callback.fn));
}

void Buff::RemoveCallback(BuffType buff, const engine::ListenerKey& callback) {
    auto& callbacks = dic_Callback();
    // Uses find, since indexing would create an empty entry for a buff nobody listens to.
    if (auto it = callbacks.find(buff); it != callbacks.end()) it->second.Remove(callback);
}

void Buff::DoCallback(BuffType buff) {
    auto& callbacks = dic_Callback();
    auto it = callbacks.find(buff);
    if (it == callbacks.end()) return;
    it->second.ForEach([&](const std::function<void()>& fn) {
        if (!fn) return;
        // Caught per listener, so an exception from one does not keep the later ones from running
        // or reach the caller of SetBuffTime.
        try {
            fn();
        } catch (const std::exception& e) {
            engine::Log::Error("回调异常key:" + TimeKey(buff) + " " + e.what());
        } catch (...) {
            engine::Log::Error("回调异常key:" + TimeKey(buff));
        }
    });
}

}  // namespace grove

#include "game/world/Buff.h"

#include <map>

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
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] { callbacks.clear(); });
    }
    return callbacks;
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
    return GamePlayerPrefs::HasKey(key) ? GamePlayerPrefs::GetCountdownTime(key, 0) : 0.0;
}

double Buff::CoolingTime(BuffType buff) {
    auto temp = BuffTemplate::Tem(buff);
    return temp ? temp->coolingTime : 0.0;
}

bool Buff::IsActive(BuffType buff) {
    double time = 0;
    return IsActive(buff, time);
}

bool Buff::IsActive(BuffType buff, double& time) {
    double r = Remaining(buff), cooling = CoolingTime(buff);
    time = r > cooling ? r - cooling : 0.0;
    return r > cooling;
}

bool Buff::IsCooling(BuffType buff) {
    double time = 0;
    return IsCooling(buff, time);
}

bool Buff::IsCooling(BuffType buff, double& time) {
    double r = Remaining(buff);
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
    GamePlayerPrefs::SetCountdown(TimeKey(buff), temp->KeepTime + temp->coolingTime);
    DoCallback(buff);
}

void Buff::CancelCooling(BuffType buff) {
    GamePlayerPrefs::DeleteKey(TimeKey(buff));
}

void Buff::AddCallback(BuffType buff, Listener callback) {
    dic_Callback()[buff].Add(callback.key, std::move(callback.fn));
}

void Buff::RemoveCallback(BuffType buff, const engine::ListenerKey& callback) {
    auto& callbacks = dic_Callback();
    if (auto it = callbacks.find(buff); it != callbacks.end()) it->second.Remove(callback);
}

void Buff::DoCallback(BuffType buff) {
    auto& callbacks = dic_Callback();
    auto it = callbacks.find(buff);
    if (it == callbacks.end()) return;
    it->second.ForEach([&](const std::function<void()>& fn) {
        if (!fn) return;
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

/*
 * Keeps a list of keyed due moments, saved as JSON, and runs a key's callbacks when its moment
 * passes. Awake rebuilds the list from the store, AddTime starts or restarts a key, and
 * AdvanceTime, called from Update, marks due entries complete, saves and then calls the listeners.
 * The listeners sit in a separate map that is not saved, so after a restart they must be added
 * again before the frame on which their countdown completes.
 */
#include "game/base/TimeManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/base/SKUtilsStore.h"

namespace grove {

void to_json(nlohmann::json& j, const TimeManager::TimeHandler& h) {
    j = nlohmann::json{{"key", h.key}, {"str_dataTime", h.str_dataTime}, {"b_Complete", h.b_Complete}};
}

void from_json(const nlohmann::json& j, TimeManager::TimeHandler& h) {
    // A missing key throws, so JsonLoadList leaves the entry out; the other two members fall back
    // when absent. dateTime is not stored and is rebuilt by LoadTime.
    h.key = j.at("key").get<std::string>();
    h.str_dataTime = j.value("str_dataTime", std::string());
    h.b_Complete = j.value("b_Complete", false);
}

TimeManager::TimeHandler::TimeHandler(std::string k, engine::Clock::time_point time) : key(std::move(k)) {
    SetTime(time);
}

void TimeManager::TimeHandler::SetTime(engine::Clock::time_point time) {
    dateTime = time;
    str_dataTime = engine::Clock::Format(time);
    // A new moment also rearms a countdown that had completed.
    b_Complete = false;
}

void TimeManager::TimeHandler::LoadTime() {
    if (engine::Clock::Parse(str_dataTime, dateTime)) return;
    engine::Log::Warning("TimeManager: the date \"" + str_dataTime + "\" of \"" + key +
                         "\" cannot be read; it counts as passed");
    dateTime = engine::Clock::time_point{};
}

void TimeManager::Awake() {
    dic_TimeHandler.clear();
    for (TimeHandler& h : SKUtils::JsonLoadList<TimeHandler>(str_JsonKey, kMaxTimers)) {
        h.LoadTime();
        // For a key stored twice the later entry wins but takes the first one's place.
        if (TimeHandler* existing = Find(h.key))
            *existing = std::move(h);
        else
            dic_TimeHandler.push_back(std::move(h));
    }
}

TimeManager::TimeHandler* TimeManager::Find(const std::string& key) {
    for (auto& h : dic_TimeHandler)
        if (h.key == key) return &h;
    return nullptr;
}

const TimeManager::TimeHandler* TimeManager::Find(const std::string& key) const {
    return const_cast<TimeManager*>(this)->Find(key);
}

void TimeManager::AddTime(const std::string& key, engine::Clock::time_point dateTime) {
    if (TimeHandler* h = Find(key))
        h->SetTime(dateTime);
    else
        dic_TimeHandler.emplace_back(key, dateTime);
    SaveTime();
}

void TimeManager::SaveTime() {
    SKUtils::JsonSave(str_JsonKey, dic_TimeHandler);
}

std::chrono::duration<double> TimeManager::GetRemainTime(const std::string& key) const {
    const TimeHandler* h = Find(key);
    if (!h) return std::chrono::duration<double>(0);
    return h->dateTime - engine::Clock::Now();
}

// Goes by the flag, not the clock: between the due moment and the next AdvanceTime this is false
// although GetRemainTime is already negative.
bool TimeManager::GetComplete(const std::string& key) const {
    const TimeHandler* h = Find(key);
    return h ? h->b_Complete : true;
}

engine::ListenerKey TimeManager::AddCallback(const std::string& key, Listener callback) {
    dic_Callback[key].Add(callback.key, std::move(callback.fn));
    return callback.key;
}

void TimeManager::RemoveCallback(const std::string& key, const engine::ListenerKey& callback) {
    auto it = dic_Callback.find(key);
    if (it != dic_Callback.end()) it->second.Remove(callback);
}

// The listeners stay registered, so a restarted key calls them again.
void TimeManager::DoCallback(const std::string& key) {
    auto it = dic_Callback.find(key);
    if (it == dic_Callback.end()) return;
    it->second.ForEach([&](const std::function<void()>& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            engine::Log::Error("回调异常key:" + key + " " + e.what());
        } catch (...) {
            engine::Log::Error("回调异常key:" + key);
        }
    });
}

void TimeManager::AdvanceTime() {
    const auto now = engine::Clock::Now();
    // Keys added by a callback are looked at from the next frame on.
    const size_t count = dic_TimeHandler.size();
    for (size_t i = 0; i < count && i < dic_TimeHandler.size(); ++i) {
        TimeHandler& h = dic_TimeHandler[i];
        if (h.b_Complete || now < h.dateTime) continue;
        // Flag and save come before the callbacks: one of them may restart this key through
        // AddTime, and setting the flag afterwards would undo that.
        h.b_Complete = true;
        // A copy, because AddTime in a callback can grow the vector and leave h dangling.
        std::string key = h.key;
        SaveTime();
        DoCallback(key);
    }
}

}  // namespace grove

#pragma once
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "game/base/Delegates.h"
#include "game/base/Listener.h"
#include "game/base/Singleton.h"

namespace grove {

// Named countdowns to a local date and time that survive restarts. Each key's callbacks run
// once, at the first frame on which its moment has passed (also right after a restart).
class TimeManager : public Singleton<TimeManager> {
  public:
    ENGINE_CLONEABLE(TimeManager)
    TimeManager() = default;
    TimeManager(const TimeManager& other) : Singleton(other) {}

    static constexpr const char* str_JsonKey = "TimeManager_List";
    // Saved countdowns read at most; the game keeps a handful.
    static constexpr size_t kMaxTimers = 256;

    struct TimeHandler {
        std::string key;
        // The due moment as local "yyyy-MM-dd HH:mm:ss".
        std::string str_dataTime;
        bool b_Complete = false;
        engine::Clock::time_point dateTime{};

        TimeHandler() = default;
        TimeHandler(std::string key, engine::Clock::time_point time);
        engine::Clock::time_point Time() const { return dateTime; }
        void SetTime(engine::Clock::time_point time);
        // Text that does not read as a date leaves a moment long past, so it completes at once.
        void LoadTime();
    };

    void AddTime(const std::string& key, engine::Clock::time_point dateTime);
    void SaveTime();
    // Zero for an unknown key; negative once the moment has passed.
    std::chrono::duration<double> GetRemainTime(const std::string& key) const;
    // True for an unknown key.
    bool GetComplete(const std::string& key) const;
    engine::ListenerKey AddCallback(const std::string& key, Listener callback);
    void RemoveCallback(const std::string& key, const engine::ListenerKey& callback);
    void DoCallback(const std::string& key);
    // The frame's check of every countdown.
    void AdvanceTime();

    void Awake() override;
    void Update() override { AdvanceTime(); }

  private:
    TimeHandler* Find(const std::string& key);
    const TimeHandler* Find(const std::string& key) const;

    // In the order the keys were first added.
    std::vector<TimeHandler> dic_TimeHandler;
    std::map<std::string, ED_Void> dic_Callback;
};

void to_json(nlohmann::json& j, const TimeManager::TimeHandler& h);
void from_json(const nlohmann::json& j, TimeManager::TimeHandler& h);

}  // namespace grove

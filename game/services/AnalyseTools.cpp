#include "game/services/AnalyseTools.h"

#include "engine/core/Statics.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/services/OrbApplication.h"

namespace grove {

std::string AnalyseTools::EventName(std::string_view prefix, std::string_view events) {
    std::string name(prefix);
    if (!events.empty()) {
        name += '-';
        name += events;
    }
    return name;
}

void AnalyseTools::Send(std::string_view prefix, std::string_view events, const AnalyticsParams& parameters,
                        bool isOnce) {
    std::string name = EventName(prefix, events);
    if (isOnce) {
        if (engine::PlayerPrefs::GetInt(name, 0) != 0) return;
        // Marked first: a failure further on must never let it go out twice.
        engine::PlayerPrefs::SetInt(name, 1);
    }
    AnalyticsCustom(name, parameters);
}

void AnalyseTools::Send(std::string_view prefix, std::string_view events, bool isOnce) {
    Send(prefix, events, AnalyticsParams(), isOnce);
}

namespace {

// The facade when one lives; looking it up never creates one (that would start the app).
OrbApplication* Facade() {
    static engine::Ref<OrbApplication> cached;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] { cached.Reset(); });
    }
    if (!cached) cached = engine::SceneManager::FindObjectOfType<OrbApplication>(true);
    return cached.get();
}

}  // namespace

void AnalyseTools::AnalyticsCustom(const std::string& eventName, const AnalyticsParams& parameters) {
    if (OrbApplication* facade = Facade()) {
        facade->TarnAnalyticsCustom(eventName, parameters);
        return;
    }
    // Without the facade (tests, tools) the event still reaches the engine's analytics trace.
    DesktopAnalytics::Write("engine", eventName, parameters);
}

}  // namespace grove

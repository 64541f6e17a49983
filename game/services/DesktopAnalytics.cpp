#include "game/services/DesktopAnalytics.h"

#include <fstream>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/platform/Paths.h"

namespace grove {
namespace {
std::optional<std::string>& Override() {
    static std::optional<std::string> path;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] { path.reset(); });
    }
    return path;
}
}  // namespace

void DesktopAnalytics::SetFile(const std::string& path) { Override() = path; }

std::string DesktopAnalytics::file() {
    if (Override()) return *Override();
    return engine::Paths::dataDir() + "/analytics.jsonl";
}

void DesktopAnalytics::Write(const std::string& service, const std::string& eventName,
                             const AnalyticsParams& parameters) {
    nlohmann::ordered_json line;
    line["time"] = engine::Clock::Format(engine::Clock::Now());
    line["service"] = service;
    line["event"] = eventName;
    if (!parameters.is_null()) line["parameters"] = parameters;
    std::ofstream out(file(), std::ios::app);
    if (!out) {
        // Analytics must never stop the game; say it once per failure.
        engine::Log::Warning("Analytics: cannot append to " + file());
        return;
    }
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace grove

#include "game/services/DesktopAnalytics.h"

#include <fstream>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/storage/DataFolder.h"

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

void DesktopAnalytics::SetFile(const std::string& path) {
    Override() = path;
}

std::string DesktopAnalytics::file() {
    if (Override()) return *Override();
    if (!engine::DataFolder::IsSet()) return "";
    return engine::DataFolder::File("analytics.jsonl").string();
}

void DesktopAnalytics::Write(const std::string& service, const std::string& eventName,
                             const AnalyticsParams& parameters) {
    nlohmann::ordered_json line;
    line["time"] = engine::Clock::Format(engine::Clock::Now());
    line["service"] = service;
    line["event"] = eventName;
    if (!parameters.is_null()) line["parameters"] = parameters;
    std::string path = file();
    // No data folder (a unit test): the event goes nowhere.
    if (path.empty()) return;
    std::ofstream out(path, std::ios::app);
    if (!out) {
        // Analytics must never stop the game.
        engine::Log::Warning("Analytics: cannot append to " + path);
        return;
    }
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace grove

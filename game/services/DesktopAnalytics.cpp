#include "game/services/DesktopAnalytics.h"

#include <fstream>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/storage/DataFolder.h"

namespace grove {
namespace {
struct Files {
    std::optional<std::string> override;
    // The file appended to, kept open: an event comes with nearly every pickup.
    std::string openPath;
    std::ofstream out;
};

Files& TheFiles() {
    static Files files;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] {
            files.override.reset();
            files.out.close();
            files.openPath.clear();
        });
    }
    return files;
}
}  // namespace

void DesktopAnalytics::SetFile(const std::string& path) {
    TheFiles().override = path;
}

std::string DesktopAnalytics::file() {
    if (TheFiles().override) return *TheFiles().override;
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
    Files& files = TheFiles();
    if (files.openPath != path || !files.out) {
        files.out.close();
        files.out.clear();
        files.out.open(path, std::ios::app);
        files.openPath = files.out ? path : "";
    }
    if (!files.out) {
        // Analytics must never stop the game.
        engine::Log::Warning("Analytics: cannot append to " + path);
        return;
    }
    // Each line reaches the file at once: a kill keeps every event written.
    files.out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
}

}  // namespace grove

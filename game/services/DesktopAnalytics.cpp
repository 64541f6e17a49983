#include "game/services/DesktopAnalytics.h"

#include <fstream>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/loop/FrameLoop.h"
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

// The trace file stays open between lines (opening it for each line cost more than the line).
// The lines of a frame reach the file together when it ends, as its store writes do, so what a
// shown frame sent is on file if the game is killed.
struct Sink {
    std::string path;
    std::ofstream out;
    bool flushDue = false;
    void Close() {
        out.close();
        out.clear();
        path.clear();
        flushDue = false;
    }
    void Flush() {
        flushDue = false;
        if (out) out.flush();
        if (!out) Failed();
    }
    void Failed() {
        // Analytics must never stop the game; the next line tries the file afresh.
        engine::Log::Warning("Analytics: cannot append to " + path);
        Close();
    }
};
Sink& OpenSink() {
    static Sink sink;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] { sink.Close(); });
    }
    return sink;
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
    Sink& sink = OpenSink();
    if (sink.path != path) {
        sink.Close();
        sink.out.open(path, std::ios::app);
        sink.path = path;
    }
    if (sink.out) sink.out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!sink.out) {
        sink.Failed();
        return;
    }
    if (sink.flushDue) return;
    sink.flushDue = true;
    engine::FrameLoop::AtFrameEnd([] { OpenSink().Flush(); });
}

}  // namespace grove

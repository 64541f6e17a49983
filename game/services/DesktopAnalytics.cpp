#include "game/services/DesktopAnalytics.h"

#include <algorithm>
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

// The file the lines go to, worked out again only when the data folder changes.
const std::string& Path() {
    if (Override()) return *Override();
    static std::string folder, path;
    if (!engine::DataFolder::IsSet()) {
        folder.clear(), path.clear();
        return path;
    }
    if (engine::DataFolder::Get().native() != folder) {
        folder = engine::DataFolder::Get().native();
        path = engine::DataFolder::File("analytics.jsonl").string();
    }
    return path;
}

// The clock's text, made once a second.
const std::string& TimeText() {
    static std::chrono::system_clock::time_point second{};
    static std::string text;
    const auto now = std::chrono::floor<std::chrono::seconds>(engine::Clock::Now());
    if (text.empty() || now != second) {
        second = now;
        text = engine::Clock::Format(now);
    }
    return text;
}

std::string Dumped(const AnalyticsParams& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
std::string Quoted(const std::string& text) {
    // Plain printable ASCII needs no escaping, and most names and times are that; the rest goes
    // through the JSON writer.
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; }))
        return '"' + text + '"';
    return Dumped(AnalyticsParams(text));
}

}  // namespace

void DesktopAnalytics::SetFile(const std::string& path) {
    Override() = path;
}

std::string DesktopAnalytics::file() {
    return Path();
}

void DesktopAnalytics::Write(const std::string& service, const std::string& eventName,
                             const AnalyticsParams& parameters) {
    const std::string& path = Path();
    // No data folder (a unit test): the event goes nowhere.
    if (path.empty()) return;
    // The object {"time", "service", "event", "parameters"} in that order, put together as text:
    // building it as a JSON object first cost more than the rest of the line.
    std::string line = "{\"time\":" + Quoted(TimeText()) + ",\"service\":" + Quoted(service) +
                       ",\"event\":" + Quoted(eventName);
    if (!parameters.is_null()) line += ",\"parameters\":" + Dumped(parameters);
    line += '}';
    Sink& sink = OpenSink();
    if (sink.path != path) {
        sink.Close();
        sink.out.open(path, std::ios::app);
        sink.path = path;
    }
    if (sink.out) sink.out << line << '\n';
    if (!sink.out) {
        sink.Failed();
        return;
    }
    if (sink.flushDue) return;
    sink.flushDue = true;
    engine::FrameLoop::AtFrameEnd([] { OpenSink().Flush(); });
}

}  // namespace grove

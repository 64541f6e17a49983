/*
 * Sends each log line to stderr, an open file and the registered sinks, in that order, from one
 * shared state. LogCapture is built on top: it registers a sink for its lifetime and searches the
 * entries it collected.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool toStderr = true;
    std::ofstream file;
    bool writing = false;
};

// Built on first use, so logging works even from the initialisers of other statics.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    // Reached only by a value outside the enum.
    return "";
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // A sink that logs would recurse for ever.
    if (s.writing) return;
    s.writing = true;
    if (s.toStderr) {
        // A string_view need not end in a zero byte, so the length is passed along.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file.is_open()) {
        s.file << Prefix(level) << text << '\n';
        // Flushed per line, so the file is current even if the program stops abruptly.
        s.file.flush();
    }
    if (!s.sinks.empty()) {
        LogEntry entry{level, std::string(text)};
        // Sinks may add or remove sinks while they run; looping over a copy keeps the iteration
        // valid.
        auto snapshot = s.sinks;
        for (auto& [id, sink] : snapshot) sink(entry);
    }
    s.writing = false;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    // Ids count up and are not reused, so an old id cannot remove a newer sink.
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    State().sinks.erase(id);
}
void Log::SetStderr(bool enabled) {
    State().toStderr = enabled;
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    // Opening a stream that is already open fails, so the previous file is closed first. Append
    // mode keeps earlier lines.
    s.file.close();
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void Log::CloseFile() {
    State().file.close();
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor must remove it and the class cannot
    // be copied.
    id_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
}

bool LogCapture::Contains(std::string_view fragment) const {
    return IndexOf(fragment) >= 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& e : entries_)
        if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) ++n;
    return n;
}

// An empty fragment matches the first line, giving 0, or -1 when nothing was logged.
int LogCapture::IndexOf(std::string_view fragment) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].text.find(fragment) != std::string::npos) return static_cast<int>(i);
    return -1;
}

}  // namespace engine

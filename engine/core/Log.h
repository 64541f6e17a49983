#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine log. Every line goes to all sinks: stderr (on by default), an optional file and any
// capture sinks that tests install.
class Log {
  public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetStderr(bool enabled);
    static bool OpenFile(const std::string& path);
    static void CloseFile();
};

// Collects every log line while it lives; tests read it.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    // Index of the first line containing the fragment, or -1.
    int IndexOf(std::string_view fragment) const;
    void Clear() { entries_.clear(); }

  private:
    int id_;
    std::vector<LogEntry> entries_;
};

}  // namespace engine

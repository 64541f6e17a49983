#pragma once
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

// Makes a WAL store durable against power loss off the main thread: on request, a worker with
// its own connection checkpoints the log into the file and syncs both (a passive checkpoint,
// which never holds up the game's writes). Syncs are at least `interval` apart unless one is
// asked for now; requests that arrive meanwhile are served together.
class BackgroundSync {
  public:
    BackgroundSync(const std::filesystem::path& file, std::chrono::milliseconds interval);
    ~BackgroundSync();
    BackgroundSync(const BackgroundSync&) = delete;
    BackgroundSync& operator=(const BackgroundSync&) = delete;

    // Returns at once. `now`: serve it without waiting for the interval.
    void Request(bool now = false);
    // Blocks until every request made so far has been served (without waiting for the interval).
    void Wait();
    bool running() const { return db_ != nullptr; }

  private:
    void Run();

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    long long requested_ = 0;
    long long served_ = 0;
    bool urgent_ = false;
    bool stop_ = false;
    std::chrono::milliseconds interval_;
    std::chrono::steady_clock::time_point lastSync_{};
    std::thread worker_;
};

}  // namespace engine

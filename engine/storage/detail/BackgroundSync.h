#pragma once
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

// Makes a WAL store durable against power loss off the main thread: on request, a worker with
// its own connection checkpoints the log into the file and syncs both (a passive checkpoint,
// which never holds up the game's writes). Requests that arrive meanwhile are served together.
class BackgroundSync {
  public:
    explicit BackgroundSync(const std::filesystem::path& file);
    ~BackgroundSync();
    BackgroundSync(const BackgroundSync&) = delete;
    BackgroundSync& operator=(const BackgroundSync&) = delete;

    // Returns at once.
    void Request();
    // Blocks until every request made so far has been served.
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
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace engine

#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

// The store's connections (the game's and the worker's) open its file through this VFS. It locks
// the file for this process alone, so their commits take no file locks and their log index lives in
// memory rather than in a "-shm" file; a second process cannot open the store meanwhile.
inline constexpr const char* kStoreVfs = "unix-excl";

// Makes a WAL store durable against power loss off the main thread: on request, a worker with
// its own connection checkpoints the log into the file and syncs both (a passive checkpoint,
// which never holds up the game's writes). Syncs are at least `interval` apart unless one is
// asked for now; requests that arrive meanwhile are served together. Writes made while a
// checkpoint runs keep SQLite from using the log again from its start, so it would grow without
// end under steady writes: what they added is copied at once in a second round, and once the log is
// long the game's commits wait for it (WaitForCatchUp, a few milliseconds at most), so that the
// log starts over.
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
    // Blocks while the worker copies what was added to the log during its last round, for
    // kMostHeld from the round's start at most.
    void WaitForCatchUp();
    // The longest commits wait for one catch-up.
    static constexpr std::chrono::milliseconds kMostHeld{4};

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
    // When the catch-up began (steady clock ticks), or 0; the mutex and condition tell waiters
    // it ended.
    std::atomic<std::chrono::steady_clock::rep> catchUpSince_{0};
    std::mutex catchUpMutex_;
    std::condition_variable catchUpDone_;
    std::chrono::milliseconds interval_;
    std::chrono::steady_clock::time_point lastSync_{};
    std::thread worker_;
};

}  // namespace engine

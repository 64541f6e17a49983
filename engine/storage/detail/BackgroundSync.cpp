#include "engine/storage/detail/BackgroundSync.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Rounds that copy what was written during the one before, until the log is copied whole.
constexpr int kCatchUpRounds = 3;
// The worker's scheduling priority (Linux: per thread).
constexpr int kWorkerNice = 10;
}  // namespace

BackgroundSync::BackgroundSync(const std::filesystem::path& file, std::chrono::milliseconds interval)
    : interval_(interval) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, kStoreVfs) !=
        SQLITE_OK) {
        Log::Warning(std::string("Preference store: no background sync (") + sqlite3_errmsg(db_) +
                     "); Save syncs on the main thread");
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(db_, 1000);
    // A connection finds the log only once it has read the file; before that a checkpoint does nothing.
    sqlite3_exec(db_, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    worker_ = std::thread([this] { Run(); });
}

BackgroundSync::~BackgroundSync() {
    if (worker_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        worker_.join();
    }
    sqlite3_close_v2(db_);
}

void BackgroundSync::Request(bool now) {
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A request while one waits is served with it: the worker needs no wake (and the
        // caller no system call) unless this one cannot wait.
        wake = requested_ == served_ || (now && !urgent_);
        ++requested_;
        urgent_ = urgent_ || now;
    }
    if (wake) wake_.notify_one();
}

void BackgroundSync::Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (requested_ > served_) urgent_ = true;
    wake_.notify_one();
    done_.wait(lock, [this] { return served_ >= requested_ || stop_; });
}

void BackgroundSync::WaitForCatchUp() {
    // Most commits find no catch-up running and take no lock.
    auto since = catchUpSince_.load(std::memory_order_acquire);
    if (since == 0) return;
    const auto deadline =
        std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(since)) + kMostHeld;
    std::unique_lock<std::mutex> lock(catchUpMutex_);
    catchUpDone_.wait_until(lock, deadline,
                            [this] { return catchUpSince_.load(std::memory_order_acquire) == 0; });
}

void BackgroundSync::Run() {
    // Copying the log costs CPU as well as disk: on a core shared with the frame thread, the
    // frame thread goes first.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNice);
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || requested_ > served_; });
        if (requested_ == served_ && stop_) return;
        // A sync soon after the last one waits out the interval, so a burst of changes costs one.
        wake_.wait_until(lock, lastSync_ + interval_, [this] { return stop_ || urgent_; });
        urgent_ = false;
        long long serving = requested_;
        lock.unlock();
        // The log is synced before its frames are copied, and the file after a complete copy,
        // so every write committed before this point survives a power loss once it returns.
        // A round reports the log as it was when the round began; the log is copied whole once a
        // round finds nothing added since the one before began.
        int logged = 0, copied = 0;
        int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
        for (int round = 0, before = -1; rc == SQLITE_OK && logged != before && round < kCatchUpRounds;
             ++round) {
            if (round == 0)
                catchUpSince_.store(std::chrono::steady_clock::now().time_since_epoch().count(),
                                    std::memory_order_release);
            before = logged;
            rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
        }
        {
            std::lock_guard<std::mutex> ended(catchUpMutex_);
            catchUpSince_.store(0, std::memory_order_release);
        }
        catchUpDone_.notify_all();
        if (rc != SQLITE_OK && rc != SQLITE_BUSY)
            Log::Error(std::string("Preference store: background sync failed: ") + sqlite3_errmsg(db_));
        lock.lock();
        lastSync_ = std::chrono::steady_clock::now();
        served_ = serving;
        done_.notify_all();
    }
}

}  // namespace engine

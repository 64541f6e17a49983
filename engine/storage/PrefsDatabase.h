#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class BackgroundSync;

// Kinds of stored values; the numbers are stored in the database.
enum class PrefKind { Int = 0, Float = 1, Text = 2 };

struct PrefValue {
    PrefKind kind = PrefKind::Int;
    int64_t i = 0;
    double f = 0;
    std::string text;

    bool operator==(const PrefValue&) const = default;
};

// A file kept beside a store.
struct PrefsBackup {
    // Rotating: name.bak<n>, a copy taken at an open. Damaged: name.damaged-<time>, a file that
    // failed its check, moved aside as found. Kept: name.kept-<time>, the store as it was before
    // a repair or a restore changed it.
    enum class Kind { Rotating, Damaged, Kept };
    std::filesystem::path path;
    Kind kind = Kind::Rotating;
    std::filesystem::file_time_type modified;
};

// What an open found and did; the game tells the player when a saved game was repaired.
struct PrefsOpenReport {
    bool damaged = false;                // the file was moved aside and a fresh store started
    std::string problem;                 // why
    std::filesystem::path movedTo;       // where the damaged file went
    std::filesystem::path restoredFrom;  // the backup the values came from; empty if none was sound
    int restored = 0;                    // values from that backup
    int salvaged = 0;                    // values still read from the damaged file
    bool inUse = false;                  // another process has the store open; nothing was opened
};

// One key/value database: a table of (key, kind, value) in SQLite, with every row also held in
// memory, so reads never touch the file. Outside Begin/Commit every write is its own committed
// transaction (WAL, synchronous=NORMAL), so a crash of the process never loses a completed write;
// inside, the writes are held and committed together. Durability against power loss comes from
// syncs on a worker. Keys and values only ever reach SQLite as bound parameters.
class PrefsDatabase {
  public:
    struct Options {
        // Rotating copies kept beside the file (name.bak1 newest ... name.bakN).
        int backups = 3;
        // Least time between two syncs asked for by Save (SaveNow and Close do not wait for it).
        std::chrono::milliseconds syncInterval{2000};
    };

    // The most pages the log holds under steady writes: a commit that finds it this long waits
    // for the worker to fold it into the file, so that it starts over.
    static constexpr int kMostLogPages = 4000;

    // Opens or creates the store at `file`. A file that fails its check, or that holds no saved
    // game while a sound backup does, is moved aside (never deleted); a fresh store then starts
    // from the newest sound backup plus every row that can still be read from the damaged file.
    // Null when no store can be created there at all, or while another process has it open (the
    // report's inUse): one process at a time owns a store.
    static std::unique_ptr<PrefsDatabase> OpenFile(const std::filesystem::path& file, const Options& options,
                                                   PrefsOpenReport* report = nullptr);
    static std::unique_ptr<PrefsDatabase> OpenFile(const std::filesystem::path& file) {
        return OpenFile(file, Options{});
    }
    static std::unique_ptr<PrefsDatabase> OpenMemory();
    // A store in memory holding what can be read of `file` without writing to it or its folder.
    static std::unique_ptr<PrefsDatabase> OpenMemoryCopyOf(const std::filesystem::path& file);
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // The stored value, or nothing when the key is absent or its row could not be read (logged
    // when the store was opened).
    const PrefValue* Find(std::string_view key) const;
    std::optional<PrefValue> Get(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    // False when the write did not reach the file (logged once until writes work again); the
    // value is kept in memory all the same and written by RetryPending. A value equal to the
    // stored one costs nothing.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetText(std::string_view key, std::string_view value);
    bool Delete(std::string_view key);
    bool DeleteAll();
    int64_t Count() const { return static_cast<int64_t>(values_.size()); }
    // Every value, sorted by key.
    std::vector<std::pair<std::string, PrefValue>> Entries() const;
    // Replaces every value by `entries` in one transaction.
    bool ReplaceAll(const std::vector<std::pair<std::string, PrefValue>>& entries);

    // Writes that did not reach the file yet; RetryPending tries them again (true when none is left).
    size_t PendingWrites() const { return pending_.size() + (pendingDeleteAll_ ? 1 : 0); }
    bool RetryPending();
    // While read-only, writes change the values in memory and never the file.
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool readOnly() const { return readOnly_; }
    // Grows whenever a value of any store may have changed (written, removed, loaded, or a store
    // made or closed): a holder of a value read from the store keeps it while this stays put.
    static uint64_t ChangeCount() { return changes_; }

    // The file, or empty for a store in memory.
    const std::filesystem::path& file() const { return file_; }

    // The writes between Begin and the matching Commit change the values at once and reach the
    // file together when the outermost Commit ends, in one transaction holding the last value of
    // each key: after a crash the file holds all of them or none. Nested pairs join the outermost
    // one; a sync asked for meanwhile is asked for after the commit. Once the log is long, while
    // the worker copies its last few writes so that it can start over, the commit waits for it (a
    // few milliseconds at most, so the game's writes never extend the log without end). Whatever reads the
    // file (Sync, BackupTo, KeepCopy, RestoreBackup) writes the held values first. Commit is false when the
    // held values did not reach the file (they are then pending, as a failed write).
    bool Begin();
    bool Commit();
    bool InTransaction() const { return transactionDepth_ > 0; }
    // Runs `before` when the outermost Commit is about to write (at once outside Begin/Commit):
    // for a holder of values that are costly to encode and change often, so it writes them once.
    void BeforeCommit(std::function<void()> before);
    // Writes what the open transaction holds so far (after running what waits for its commit);
    // the transaction stays open. False when it did not reach the file.
    bool Flush();

    // Moves the log into the file and syncs it: durable against power loss as well. Blocks.
    bool Sync();
    // The same, done by a worker so the caller never waits for the disk (falls back to Sync
    // where no worker could start). Unless `now`, syncs are at least syncInterval apart; a
    // request made meanwhile is served when the interval is over.
    void RequestSync(bool now = false);
    // Waits for the worker's pending syncs.
    void WaitForSync();
    // "ok", or what SQLite found wrong (quick_check).
    std::string QuickCheck();
    // "ok", or what is wrong: the full check, key index included, bounded in time.
    std::string Check();
    // A consistent copy through the online backup API.
    bool BackupTo(const std::filesystem::path& target);

    // name.bak<n>: the rotating copies kept beside a store.
    static std::filesystem::path BackupPath(const std::filesystem::path& file, int n);
    // Every file kept beside `file`, newest first.
    static std::vector<PrefsBackup> ListBackups(const std::filesystem::path& file);
    // Copies the store to name.kept-<time> (the newest few are kept). Empty when that failed.
    std::filesystem::path KeepCopy();
    // Replaces every value with those of `backup` (one of ListBackups), after a kept copy of
    // the values as they are. False, with the reason, when the backup is not sound.
    bool RestoreBackup(const std::filesystem::path& backup, std::string& problem);

  private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Values = std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>>;

    explicit PrefsDatabase(sqlite3* db);
    enum class OpenResult { Ok, Damaged, InUse, Failed };
    // `gameElsewhere`, when given, names a backup holding a game; a store holding none is then damaged.
    static std::unique_ptr<PrefsDatabase> TryOpen(const std::filesystem::path& file, OpenResult& result,
                                                  std::string& problem,
                                                  const std::function<std::string()>& gameElsewhere);
    static std::unique_ptr<PrefsDatabase> OpenDamaged(const std::filesystem::path& file,
                                                      const Options& options, const std::string& problem,
                                                      PrefsOpenReport& report);
    bool Prepare(std::string& problem);
    bool Put(std::string_view key, PrefValue value);
    // Writes one change (nothing: the key's removal) now, or holds it while in a transaction.
    bool Store(std::string_view key, const std::optional<PrefValue>& value);
    // Notes whether a change reached the file; one that did not is pending.
    void Settle(std::string_view key, const std::optional<PrefValue>& value, bool written);
    void RunBeforeCommit();
    // Writes the held changes in one transaction (after the worker's catch-up with the log, if
    // one runs).
    bool WriteHeld();
    bool WriteRow(std::string_view key, const PrefValue& value);
    bool DeleteRow(std::string_view key);
    bool Exec(const char* sql);
    // Steps a prepared statement that returns no rows, and resets it.
    bool Run(sqlite3_stmt* stmt);
    void LoadValues();
    void RotateBackups(const std::filesystem::path& file, int count);
    int RestoreFromBackups(const std::filesystem::path& file, int count, std::filesystem::path& used);
    // Copies rows from another database until the end or the first unreadable page.
    int CopyRowsFrom(sqlite3* source, bool& complete);
    void WriteFailed(std::string_view what, std::string_view key);
    void WriteWorked();
    void StartBackgroundSync(const std::filesystem::path& file, std::chrono::milliseconds interval);
    // Before a commit: holds it while the worker catches up with a long log.
    void KeepLogBounded();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* update_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    std::unique_ptr<BackgroundSync> sync_;
    // The log's length after the last commit, in pages (0 once it started over).
    int logPages_ = 0;
    std::filesystem::path file_;
    Values values_;
    // Keys whose last write or delete (nullopt) did not reach the file.
    std::map<std::string, std::optional<PrefValue>, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
    bool failing_ = false;
    int transactionDepth_ = 0;
    // The changes of the open transaction (nothing: removed), and whether it removed every key first.
    std::unordered_map<std::string, std::optional<PrefValue>, KeyHash, std::equal_to<>> held_;
    bool heldDeleteAll_ = false;
    std::vector<std::function<void()>> beforeCommit_;
    // A sync asked for during the transaction (and whether at once).
    bool syncAfterCommit_ = false;
    bool syncNowAfterCommit_ = false;
    bool readOnly_ = false;
    static inline uint64_t changes_ = 0;
};

}  // namespace engine

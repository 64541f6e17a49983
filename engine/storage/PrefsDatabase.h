#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
};

// One key/value database: a table of (key, kind, value) in SQLite. Every write is its own
// committed transaction (WAL, synchronous=NORMAL), so a crash of the process never loses a
// completed write. Keys and values only ever reach SQLite as bound parameters.
class PrefsDatabase {
  public:
    struct Options {
        // Rotating copies kept beside the file (name.bak1 newest ... name.bakN).
        int backups = 3;
    };

    // Opens or creates the store at `file`. A file that fails its check is moved aside (never
    // deleted); a fresh store then starts from the newest sound backup plus every row that can
    // still be read from the damaged file. Null only when no store can be created there at all.
    static std::unique_ptr<PrefsDatabase> OpenFile(const std::filesystem::path& file, const Options& options);
    static std::unique_ptr<PrefsDatabase> OpenFile(const std::filesystem::path& file) {
        return OpenFile(file, Options{});
    }
    static std::unique_ptr<PrefsDatabase> OpenMemory();
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // The stored value, or nothing when the key is absent or its row cannot be read (logged).
    std::optional<PrefValue> Get(std::string_view key);
    bool Has(std::string_view key);
    // False when the write failed (logged); nothing half-written remains.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetText(std::string_view key, std::string_view value);
    bool Delete(std::string_view key);
    bool DeleteAll();
    int64_t Count();

    // The writes between Begin and the matching Commit are one transaction: after a crash the
    // store holds all of them or none. Nested pairs join the outermost one; a sync asked for
    // meanwhile runs after the commit.
    bool Begin();
    bool Commit();

    // Moves the log into the file and syncs it: durable against power loss as well. Blocks.
    bool Sync();
    // The same, done by a worker thread so the caller never waits for the disk (falls back to
    // Sync where no worker could start).
    void RequestSync();
    // Waits for the worker's pending syncs.
    void WaitForSync();
    // "ok", or what SQLite found wrong.
    std::string QuickCheck();
    // A consistent copy through the online backup API.
    bool BackupTo(const std::filesystem::path& target);

    // name.bak<n>, name.damaged-<time>: the files kept beside a store.
    static std::filesystem::path BackupPath(const std::filesystem::path& file, int n);

  private:
    explicit PrefsDatabase(sqlite3* db);
    enum class OpenResult { Ok, Damaged, Failed };
    static std::unique_ptr<PrefsDatabase> TryOpen(const std::filesystem::path& file, OpenResult& result,
                                                  std::string& problem);
    bool Prepare(std::string& problem);
    bool Put(std::string_view key, PrefKind kind, int64_t i, double f, std::string_view text);
    bool Exec(const char* sql);
    void RotateBackups(const std::filesystem::path& file, int count);
    int RestoreFromBackups(const std::filesystem::path& file, int count, std::filesystem::path& used);
    // Copies rows from another database until the end or the first unreadable page.
    int CopyRowsFrom(sqlite3* source, bool& complete);
    void LogFailure(std::string_view what, std::string_view key);
    void StartBackgroundSync(const std::filesystem::path& file);

    sqlite3* db_ = nullptr;
    int transactionDepth_ = 0;
    bool syncAfterCommit_ = false;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
    std::unique_ptr<BackgroundSync> sync_;
};

}  // namespace engine

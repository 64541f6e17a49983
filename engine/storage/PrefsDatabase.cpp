#include "engine/storage/PrefsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <set>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/detail/BackgroundSync.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
// Kept copies beyond this many (the newest) are removed when a new one is made.
constexpr int kKeptCopies = 5;
// The full check of a store is stopped after this long; a quick check plus the key check stand in.
constexpr std::chrono::milliseconds kCheckBudget{3000};

// Resets a statement when a use of it ends, whatever the way out.
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // SQLITE_STATIC: the text outlives the step, and bindings are cleared right after it. An
    // empty view may have no data pointer, which SQLite would take for NULL instead of "".
    sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::string ErrorText(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

// Runs a statement that answers rows of text; their texts joined by "; ".
int PragmaText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    out.clear();
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW) break;
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        if (!out.empty()) out += "; ";
        out += text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool HasTable(sqlite3* db) {
    std::string answer;
    return PragmaText(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", answer) ==
               SQLITE_OK &&
           answer == "prefs";
}

// "ok", or what is wrong with the database: integrity_check sees index entries that quick_check
// does not (a key missing from the key index lets a write insert it twice). Where the full check
// takes too long it is stopped, and the quick check plus a count of keys by table and by index
// stand in for it.
std::string CheckDatabase(sqlite3* db) {
    auto deadline = std::chrono::steady_clock::now() + kCheckBudget;
    sqlite3_progress_handler(
        db, 1000,
        [](void* until) {
            return std::chrono::steady_clock::now() >
                           *static_cast<std::chrono::steady_clock::time_point*>(until)
                       ? 1
                       : 0;
        },
        &deadline);
    std::string answer;
    int rc = PragmaText(db, "PRAGMA integrity_check(20)", answer);
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    if (rc == SQLITE_OK) return answer;
    if ((rc & 0xff) != SQLITE_INTERRUPT) return ErrorText(db);

    if (PragmaText(db, "PRAGMA quick_check", answer) != SQLITE_OK) return ErrorText(db);
    if (answer != "ok" || !HasTable(db)) return answer;
    std::string counts;
    if (PragmaText(db,
                   "SELECT (SELECT count(*) FROM prefs NOT INDEXED) || ' ' || "
                   "(SELECT count(DISTINCT key) FROM prefs NOT INDEXED) || ' ' || "
                   "(SELECT count(*) FROM prefs INDEXED BY sqlite_autoindex_prefs_1)",
                   counts) != SQLITE_OK)
        return ErrorText(db);
    auto first = counts.substr(0, counts.find(' '));
    if (counts != first + " " + first + " " + first) return "keys by table, distinct and by index: " + counts;
    return "ok";
}

void Rename(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (fs::exists(from, ec)) fs::rename(from, to, ec);
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

// name<suffix>20260314-100000 (and -2, -3 ... when that exists already).
fs::path StampedPath(const fs::path& file, const std::string& suffix) {
    std::string stamp = Clock::Format(Clock::Now());
    std::erase_if(stamp, [](char c) { return c == '-' || c == ':'; });
    std::replace(stamp.begin(), stamp.end(), ' ', '-');
    fs::path base = WithSuffix(file, suffix + stamp);
    fs::path p = base;
    std::error_code ec;
    for (int n = 2; fs::exists(p, ec); ++n) {
        p = WithSuffix(base, "-");
        p += std::to_string(n);
    }
    return p;
}

// Moves a store file with its log aside; false (with the reason) when it cannot be moved.
bool MoveAside(const fs::path& file, const fs::path& to, std::string& problem) {
    std::error_code ec;
    fs::rename(file, to, ec);
    if (ec) {
        problem = ec.message();
        return false;
    }
    Rename(WithSuffix(file, "-wal"), WithSuffix(to, "-wal"));
    Rename(WithSuffix(file, "-shm"), WithSuffix(to, "-shm"));
    return true;
}

// Opens a kept file read-only without changing it: its log is neither folded in nor removed.
sqlite3* OpenForReading(const fs::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
        return db;
    }
    sqlite3_close_v2(db);
    return nullptr;
}

// A row's value when its kind and its stored type agree.
std::optional<PrefValue> ReadValue(sqlite3_stmt* row, int kindColumn, int valueColumn) {
    PrefValue v;
    int kind = sqlite3_column_int(row, kindColumn);
    int type = sqlite3_column_type(row, valueColumn);
    bool fits = false;
    switch (kind) {
        case static_cast<int>(PrefKind::Int):
            fits = type == SQLITE_INTEGER;
            v.i = sqlite3_column_int64(row, valueColumn);
            break;
        case static_cast<int>(PrefKind::Float):
            fits = type == SQLITE_FLOAT || type == SQLITE_INTEGER;
            v.f = sqlite3_column_double(row, valueColumn);
            break;
        case static_cast<int>(PrefKind::Text):
            fits = type == SQLITE_TEXT;
            if (fits) {
                const unsigned char* text = sqlite3_column_text(row, valueColumn);
                v.text.assign(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(row, valueColumn)));
            }
            break;
    }
    if (!fits) return std::nullopt;
    v.kind = static_cast<PrefKind>(kind);
    return v;
}

}  // namespace

PrefsDatabase::PrefsDatabase(sqlite3* db) : db_(db) {
    ++changes_;
}

PrefsDatabase::~PrefsDatabase() {
    ++changes_;
    WriteHeld();
    sync_.reset();
    // Closing folds the log into the file: with syncs, as every checkpoint.
    if (!file_.empty()) Exec("PRAGMA synchronous=NORMAL");
    for (sqlite3_stmt* s : {put_, update_, delete_, deleteAll_, begin_, commit_}) sqlite3_finalize(s);
    sqlite3_close_v2(db_);
}

// Log pages after which a commit asks the worker for a checkpoint at once, without waiting for
// the interval, and waits a little for the worker's catch-up with the log, so that the log can
// start over (SQLite's own automatic checkpoint would sync inside the game's write). A shorter
// log is left to grow: the next sync's catch-up most likely finds no write in its way, and a
// frame's commit never waits on the disk. Where the disk is too slow for a catch-up to end in
// that little time, kMostLogPages bounds the log.
constexpr int kCheckpointPages = 1000;
static_assert(PrefsDatabase::kMostLogPages > kCheckpointPages);

void PrefsDatabase::KeepLogBounded() {
    if (!sync_ || logPages_ < kCheckpointPages) return;
    if (logPages_ < kMostLogPages) {
        sync_->WaitForCatchUp();
        return;
    }
    // Nothing is written meanwhile, so the worker folds the whole log and the next commit starts
    // it over.
    sync_->Request(true);
    sync_->Wait();
}

void PrefsDatabase::StartBackgroundSync(const fs::path& file, std::chrono::milliseconds interval) {
    sync_ = std::make_unique<BackgroundSync>(file, interval);
    if (!sync_->running()) {
        sync_.reset();
        return;
    }
    // With the worker there, this connection never checkpoints but in Sync (which syncs), so its
    // commits, and the log's start-over after a complete checkpoint, need not wait for the disk:
    // a crash of the process loses no commit all the same, and the worker syncs the log before
    // it copies it into the file, as before.
    Exec("PRAGMA synchronous=OFF");
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int pages) {
            auto* store = static_cast<PrefsDatabase*>(self);
            store->logPages_ = pages;
            if (pages >= kCheckpointPages) store->sync_->Request(true);
            return SQLITE_OK;
        },
        this);
}

void PrefsDatabase::RequestSync(bool now) {
    if (transactionDepth_ > 0) {
        syncAfterCommit_ = true;
        syncNowAfterCommit_ = syncNowAfterCommit_ || now;
        return;
    }
    // A sync at once is asked for at moments such as losing focus: nothing waits for later.
    if (now) WriteHeld();
    if (sync_)
        sync_->Request(now);
    else
        Sync();
}

void PrefsDatabase::WaitForSync() {
    if (sync_) sync_->Wait();
}

fs::path PrefsDatabase::BackupPath(const fs::path& file, int n) {
    return WithSuffix(file, ".bak" + std::to_string(n));
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenMemory() {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
        Log::Error("Preference store: cannot open a store in memory: " + ErrorText(db));
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<PrefsDatabase> store(new PrefsDatabase(db));
    std::string problem;
    if (!store->Exec(kCreateTable) || !store->Prepare(problem)) {
        Log::Error("Preference store: cannot set up a store in memory: " + problem);
        return nullptr;
    }
    return store;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenMemoryCopyOf(const fs::path& file) {
    auto store = OpenMemory();
    std::error_code ec;
    if (!store || !fs::exists(file, ec)) return store;
    if (sqlite3* source = OpenForReading(file)) {
        bool complete = false;
        store->CopyRowsFrom(source, complete);
        sqlite3_close_v2(source);
        store->LoadValues();
    }
    return store;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::TryOpen(const fs::path& file, OpenResult& result,
                                                      std::string& problem,
                                                      const std::function<std::string()>& gameElsewhere) {
    result = OpenResult::Failed;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, kStoreVfs);
    if (rc != SQLITE_OK) {
        problem = ErrorText(db);
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<PrefsDatabase> store(new PrefsDatabase(db));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);

    auto fail = [&](int code, const std::string& what) {
        result = IsDamage(code)                 ? OpenResult::Damaged
                 : (code & 0xff) == SQLITE_BUSY ? OpenResult::InUse
                                                : OpenResult::Failed;
        problem = what;
        return nullptr;
    };
    std::string answer = CheckDatabase(db);
    if (answer != "ok") {
        int code = sqlite3_extended_errcode(db);
        return fail(
            IsDamage(code) || code == SQLITE_OK || (code & 0xff) == SQLITE_ROW ? SQLITE_CORRUPT : code,
            "check: " + answer);
    }
    if (gameElsewhere) {
        std::string rows;
        bool empty =
            !HasTable(db) || (PragmaText(db, "SELECT count(*) FROM prefs", rows) == SQLITE_OK && rows == "0");
        if (empty) {
            std::string where = gameElsewhere();
            if (!where.empty())
                return fail(SQLITE_CORRUPT, "it holds no saved game while the backup " + where + " does");
        }
    }
    rc = PragmaText(db, "PRAGMA journal_mode=WAL", answer);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(db));
    if (answer != "wal") return fail(SQLITE_CANTOPEN, "journal mode stays " + answer);
    if (!store->Exec("PRAGMA synchronous=NORMAL") || !store->Exec(kCreateTable))
        return fail(sqlite3_extended_errcode(db), ErrorText(db));
    if (!store->Prepare(problem)) return fail(SQLITE_CORRUPT, "unexpected table layout: " + problem);
    store->file_ = file;
    store->LoadValues();
    result = OpenResult::Ok;
    return store;
}

bool PrefsDatabase::Prepare(std::string& problem) {
    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&put_,
         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&update_, "UPDATE prefs SET kind = ?2, value = ?3 WHERE key = ?1"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
    };
    for (auto& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
            problem = ErrorText(db_);
            return false;
        }
    }
    return true;
}

bool PrefsDatabase::Run(sqlite3_stmt* stmt) {
    StatementUse use{stmt};
    return sqlite3_step(stmt) == SQLITE_DONE;
}

bool PrefsDatabase::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void PrefsDatabase::LoadValues() {
    ++changes_;
    values_.clear();
    sqlite3_stmt* scan = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &scan, nullptr) != SQLITE_OK)
        return;
    while (sqlite3_step(scan) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(scan, 0);
        std::string name(key ? reinterpret_cast<const char*>(key) : "",
                         static_cast<size_t>(sqlite3_column_bytes(scan, 0)));
        if (auto v = ReadValue(scan, 1, 2))
            values_.emplace(std::move(name), std::move(*v));
        else
            Log::Error("Preference store: the row of \"" + name +
                       "\" has no readable value; it counts as absent");
    }
    sqlite3_finalize(scan);
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenFile(const fs::path& file, const Options& options,
                                                       PrefsOpenReport* report) {
    PrefsOpenReport local;
    PrefsOpenReport& r = report ? *report : local;
    r = {};
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

    // A file left empty by a crash right after it was made, or a database without our table,
    // opens without complaint; where a backup holds a game it is that game's store, damaged.
    auto gameInBackup = [&]() -> std::string {
        for (int n = 1; n <= options.backups; ++n) {
            fs::path candidate = BackupPath(file, n);
            if (!fs::exists(candidate, ec)) continue;
            sqlite3* source = OpenForReading(candidate);
            std::string answer;
            bool holdsGame = source && CheckDatabase(source) == "ok" && HasTable(source) &&
                             PragmaText(source, "SELECT count(*) > 0 FROM prefs", answer) == SQLITE_OK &&
                             answer == "1";
            sqlite3_close_v2(source);
            if (holdsGame) return candidate.filename().string();
        }
        return {};
    };
    OpenResult result;
    std::string problem;
    auto store = TryOpen(file, result, problem, gameInBackup);
    if (result == OpenResult::InUse) {
        r.inUse = true;
        Log::Error("Preference store: " + file.string() + " is in use by another running game");
        return nullptr;
    }
    if (result == OpenResult::Failed) {
        Log::Error("Preference store: cannot open " + file.string() + ": " + problem);
        return nullptr;
    }
    if (result == OpenResult::Damaged) {
        store.reset();
        store = OpenDamaged(file, options, problem, r);
        if (!store) return nullptr;
    }
    // A copy is taken only of a store that passed its check and holds a game, so an empty or
    // damaged store never rotates a good backup away.
    if (options.backups > 0 && store->Count() > 0) store->RotateBackups(file, options.backups);
    store->StartBackgroundSync(file, options.syncInterval);
    return store;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenDamaged(const fs::path& file, const Options& options,
                                                          const std::string& problem, PrefsOpenReport& r) {
    r.damaged = true;
    r.problem = problem;
    r.movedTo = StampedPath(file, ".damaged-");
    std::string why;
    if (!MoveAside(file, r.movedTo, why)) {
        Log::Error("Preference store: " + file.string() + " is damaged (" + problem +
                   ") and cannot be moved aside: " + why);
        return nullptr;
    }
    Log::Error("Preference store: " + file.string() + " is damaged (" + problem + "); moved it aside to " +
               r.movedTo.string() + " and started a fresh store");

    OpenResult result;
    std::string freshProblem;
    auto store = TryOpen(file, result, freshProblem, nullptr);
    if (!store) {
        Log::Error("Preference store: cannot create a fresh store at " + file.string() + ": " + freshProblem);
        return nullptr;
    }
    r.restored = store->RestoreFromBackups(file, options.backups, r.restoredFrom);
    if (!r.restoredFrom.empty())
        Log::Error("Preference store: restored " + std::to_string(r.restored) + " values from backup " +
                   r.restoredFrom.string());
    else
        Log::Error("Preference store: no sound backup to restore from");

    bool complete = false;
    if (sqlite3* damaged = OpenForReading(r.movedTo)) {
        r.salvaged = store->CopyRowsFrom(damaged, complete);
        sqlite3_close_v2(damaged);
    }
    Log::Error("Preference store: salvaged " + std::to_string(r.salvaged) +
               " readable values from the damaged file" +
               (complete || r.salvaged == 0 ? "" : " (the rest of it could not be read)"));
    store->LoadValues();
    return store;
}

int PrefsDatabase::RestoreFromBackups(const fs::path& file, int count, fs::path& used) {
    std::error_code ec;
    for (int n = 1; n <= count; ++n) {
        fs::path candidate = BackupPath(file, n);
        if (!fs::exists(candidate, ec)) continue;
        sqlite3* source = OpenForReading(candidate);
        bool sound = source && CheckDatabase(source) == "ok" && HasTable(source);
        int copied = 0;
        bool complete = false;
        if (sound) copied = CopyRowsFrom(source, complete);
        sqlite3_close_v2(source);
        if (sound && complete && copied > 0) {
            used = candidate;
            return copied;
        }
        // A backup that reads only in part is dropped again, so that the next one counts whole.
        if (copied > 0) Exec("DELETE FROM prefs");
        Log::Warning("Preference store: backup " + candidate.string() +
                     " is not sound or holds nothing; skipped");
    }
    return 0;
}

int PrefsDatabase::CopyRowsFrom(sqlite3* source, bool& complete) {
    // A file cut short is read as far as it goes instead of refused as a whole.
    sqlite3_exec(source, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    std::set<std::string> copied;
    auto copyRow = [&](sqlite3_stmt* row, int keyColumn, int kindColumn, int valueColumn) {
        sqlite3_bind_value(put_, 1, sqlite3_column_value(row, keyColumn));
        sqlite3_bind_value(put_, 2, sqlite3_column_value(row, kindColumn));
        sqlite3_bind_value(put_, 3, sqlite3_column_value(row, valueColumn));
        if (sqlite3_step(put_) == SQLITE_DONE) {
            const unsigned char* key = sqlite3_column_text(row, keyColumn);
            copied.emplace(key ? reinterpret_cast<const char*>(key) : "");
        }
        sqlite3_reset(put_);
        sqlite3_clear_bindings(put_);
    };

    Exec("BEGIN");
    sqlite3_stmt* scan = nullptr;
    int rc = sqlite3_prepare_v2(source, "SELECT key, kind, value FROM prefs NOT INDEXED", -1, &scan, nullptr);
    // Keys are unique, so a key met twice means damaged pages that lead back on themselves: the
    // walk stops there instead of going round for ever.
    auto seenBefore = [](std::set<std::string>& seen, sqlite3_stmt* row) {
        const unsigned char* key = sqlite3_column_text(row, 0);
        return !seen.emplace(key ? reinterpret_cast<const char*>(key) : "").second;
    };
    std::set<std::string> scanned;
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(scan)) == SQLITE_ROW && !seenBefore(scanned, scan)) copyRow(scan, 0, 1, 2);
    sqlite3_finalize(scan);
    complete = rc == SQLITE_DONE;

    if (!complete) {
        // The table stopped at a broken page; the key index may still lead to rows behind it.
        sqlite3_stmt* keys = nullptr;
        sqlite3_stmt* row = nullptr;
        if (sqlite3_prepare_v2(source, "SELECT key FROM prefs INDEXED BY sqlite_autoindex_prefs_1", -1, &keys,
                               nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(source, "SELECT key, kind, value FROM prefs WHERE key = ?1", -1, &row,
                               nullptr) == SQLITE_OK) {
            std::set<std::string> walked;
            while (sqlite3_step(keys) == SQLITE_ROW && !seenBefore(walked, keys)) {
                const unsigned char* key = sqlite3_column_text(keys, 0);
                if (!key || copied.count(reinterpret_cast<const char*>(key))) continue;
                sqlite3_bind_value(row, 1, sqlite3_column_value(keys, 0));
                if (sqlite3_step(row) == SQLITE_ROW) copyRow(row, 0, 1, 2);
                sqlite3_reset(row);
            }
        }
        sqlite3_finalize(keys);
        sqlite3_finalize(row);
    }
    Exec("COMMIT");
    return static_cast<int>(copied.size());
}

void PrefsDatabase::RotateBackups(const fs::path& file, int count) {
    fs::path fresh = WithSuffix(file, ".bak-new");
    if (!BackupTo(fresh)) {
        Log::Warning("Preference store: could not write a backup of " + file.string());
        return;
    }
    for (int n = count; n > 1; --n) Rename(BackupPath(file, n - 1), BackupPath(file, n));
    Rename(fresh, BackupPath(file, 1));
}

bool PrefsDatabase::BackupTo(const fs::path& target) {
    Flush();
    std::error_code ec;
    fs::remove(target, ec);
    sqlite3* dest = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(target.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
        SQLITE_OK) {
        if (sqlite3_backup* backup = sqlite3_backup_init(dest, "main", db_, "main")) {
            int rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            // A plain rollback-journal file, so that it opens read-only without a log beside it.
            std::string mode;
            ok = rc == SQLITE_DONE && PragmaText(dest, "PRAGMA journal_mode=DELETE", mode) == SQLITE_OK;
        }
    }
    sqlite3_close_v2(dest);
    if (!ok) fs::remove(target, ec);
    return ok;
}

std::vector<PrefsBackup> PrefsDatabase::ListBackups(const fs::path& file) {
    std::vector<PrefsBackup> found;
    std::error_code ec;
    std::string name = file.filename().string();
    fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string other = entry.path().filename().string();
        if (other.rfind(name + ".", 0) != 0) continue;
        std::string rest = other.substr(name.size() + 1);
        if (rest.ends_with("-wal") || rest.ends_with("-shm") || rest.ends_with("-journal")) continue;
        PrefsBackup b;
        if (rest.rfind("bak", 0) == 0 && rest.size() > 3 &&
            std::all_of(rest.begin() + 3, rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
            b.kind = PrefsBackup::Kind::Rotating;
        else if (rest.rfind("damaged-", 0) == 0)
            b.kind = PrefsBackup::Kind::Damaged;
        else if (rest.rfind("kept-", 0) == 0)
            b.kind = PrefsBackup::Kind::Kept;
        else
            continue;
        b.path = entry.path();
        b.modified = fs::last_write_time(entry.path(), ec);
        found.push_back(std::move(b));
    }
    std::sort(found.begin(), found.end(), [](const PrefsBackup& a, const PrefsBackup& b) {
        return a.modified != b.modified ? a.modified > b.modified : a.path < b.path;
    });
    return found;
}

fs::path PrefsDatabase::KeepCopy() {
    if (file_.empty()) return {};
    fs::path target = StampedPath(file_, ".kept-");
    if (!BackupTo(target)) {
        Log::Error("Preference store: could not keep a copy of " + file_.string());
        return {};
    }
    std::vector<PrefsBackup> kept;
    for (auto& b : ListBackups(file_))
        if (b.kind == PrefsBackup::Kind::Kept) kept.push_back(b);
    std::error_code ec;
    for (size_t n = kKeptCopies; n < kept.size(); ++n)
        if (kept[n].path != target) fs::remove(kept[n].path, ec);
    return target;
}

bool PrefsDatabase::RestoreBackup(const fs::path& backup, std::string& problem) {
    sqlite3* source = OpenForReading(backup);
    if (!source) {
        problem = "cannot open " + backup.string();
        return false;
    }
    std::string answer = CheckDatabase(source);
    bool sound = answer == "ok" && HasTable(source);
    if (!sound) {
        sqlite3_close_v2(source);
        problem = backup.string() + " is not sound (" + (answer == "ok" ? "no values" : answer) + ")";
        return false;
    }
    fs::path kept = KeepCopy();
    if (!file_.empty() && kept.empty()) {
        sqlite3_close_v2(source);
        problem = "no copy of the current values could be kept";
        return false;
    }
    Exec("BEGIN");
    Exec("DELETE FROM prefs");
    Exec("COMMIT");
    bool complete = false;
    int copied = CopyRowsFrom(source, complete);
    sqlite3_close_v2(source);
    LoadValues();
    // The restored values replace whatever the open transaction still held.
    held_.clear();
    heldDeleteAll_ = false;
    pending_.clear();
    pendingDeleteAll_ = false;
    Log::Info("Preference store: restored " + std::to_string(copied) + " values from " + backup.string() +
              (kept.empty() ? "" : "; the values before are kept in " + kept.string()));
    return complete;
}

std::string PrefsDatabase::QuickCheck() {
    std::string answer;
    if (PragmaText(db_, "PRAGMA quick_check", answer) != SQLITE_OK) return ErrorText(db_);
    return answer;
}

std::string PrefsDatabase::Check() {
    return CheckDatabase(db_);
}

bool PrefsDatabase::Begin() {
    ++transactionDepth_;
    return true;
}

bool PrefsDatabase::Commit() {
    if (transactionDepth_ == 0) return true;
    if (transactionDepth_ == 1) RunBeforeCommit();
    if (--transactionDepth_ > 0) return true;
    bool written = WriteHeld();
    if (syncAfterCommit_) {
        bool now = syncNowAfterCommit_;
        syncAfterCommit_ = syncNowAfterCommit_ = false;
        RequestSync(now);
    }
    return written;
}

void PrefsDatabase::RunBeforeCommit() {
    // What runs before the commit may write, and so still joins the transaction.
    while (!beforeCommit_.empty()) {
        auto before = std::move(beforeCommit_);
        beforeCommit_.clear();
        for (auto& f : before) {
            try {
                f();
            } catch (const std::exception& e) {
                Log::Error(std::string("Preference store: a write before the commit failed: ") + e.what());
            }
        }
    }
}

bool PrefsDatabase::Flush() {
    RunBeforeCommit();
    return WriteHeld();
}

void PrefsDatabase::BeforeCommit(std::function<void()> before) {
    if (transactionDepth_ > 0)
        beforeCommit_.push_back(std::move(before));
    else
        before();
}

bool PrefsDatabase::WriteHeld() {
    if (held_.empty() && !heldDeleteAll_) return true;
    if (readOnly_) {
        held_.clear();
        heldDeleteAll_ = false;
        return true;
    }
    KeepLogBounded();
    // Prepared once: a write a frame would otherwise parse both statements every time.
    bool ok = Run(begin_);
    if (ok && heldDeleteAll_) ok = Run(deleteAll_);
    for (auto it = held_.begin(); ok && it != held_.end(); ++it)
        ok = it->second ? WriteRow(it->first, *it->second) : DeleteRow(it->first);
    ok = ok && Run(commit_);
    if (!ok && !sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
    if (heldDeleteAll_) {
        pending_.clear();
        pendingDeleteAll_ = !ok;
    }
    for (auto& [key, value] : held_) {
        if (!ok) WriteFailed("write", key);
        Settle(key, value, ok);
    }
    if (ok) WriteWorked();
    held_.clear();
    heldDeleteAll_ = false;
    return ok;
}

bool PrefsDatabase::Sync() {
    if (!Flush()) return false;
    // In memory there is nothing to sync; the pragma answers a busy flag of -1 then.
    if (file_.empty()) return true;
    // A checkpoint of the worker's still running would make this one give up at once.
    WaitForSync();
    bool quick = sync_ != nullptr;
    if (quick) Exec("PRAGMA synchronous=NORMAL");
    bool synced =
        sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_FULL, nullptr, nullptr) == SQLITE_OK;
    if (!synced) Log::Error("Preference store: sync failed: " + ErrorText(db_));
    if (quick) Exec("PRAGMA synchronous=OFF");
    return synced;
}

void PrefsDatabase::WriteFailed(std::string_view what, std::string_view key) {
    if (failing_) return;
    failing_ = true;
    std::string line = "Preference store: " + std::string(what) + " failed";
    if (!key.empty()) line += " for \"" + std::string(key) + "\"";
    Log::Error(line + ": " + ErrorText(db_) + "; the value is kept in memory and written again later");
}

void PrefsDatabase::WriteWorked() {
    if (!failing_ || !pending_.empty() || pendingDeleteAll_) return;
    failing_ = false;
    Log::Info("Preference store: writes reach " + file_.string() + " again");
}

const PrefValue* PrefsDatabase::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

std::optional<PrefValue> PrefsDatabase::Get(std::string_view key) const {
    const PrefValue* v = Find(key);
    return v ? std::optional<PrefValue>(*v) : std::nullopt;
}

std::vector<std::pair<std::string, PrefValue>> PrefsDatabase::Entries() const {
    std::vector<std::pair<std::string, PrefValue>> entries(values_.begin(), values_.end());
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

bool PrefsDatabase::WriteRow(std::string_view key, const PrefValue& value) {
    // Most writes change a row that is there: the update costs less than the upsert's attempt to
    // insert, which is left for a key the file does not hold yet.
    auto run = [&](sqlite3_stmt* stmt) {
        StatementUse use{stmt};
        BindText(stmt, 1, key);
        sqlite3_bind_int(stmt, 2, static_cast<int>(value.kind));
        switch (value.kind) {
            case PrefKind::Int:
                sqlite3_bind_int64(stmt, 3, value.i);
                break;
            case PrefKind::Float:
                sqlite3_bind_double(stmt, 3, value.f);
                break;
            case PrefKind::Text:
                BindText(stmt, 3, value.text);
                break;
        }
        return sqlite3_step(stmt) == SQLITE_DONE;
    };
    if (!run(update_)) return false;
    return sqlite3_changes(db_) > 0 || run(put_);
}

bool PrefsDatabase::DeleteRow(std::string_view key) {
    StatementUse use{delete_};
    BindText(delete_, 1, key);
    return sqlite3_step(delete_) == SQLITE_DONE;
}

bool PrefsDatabase::Store(std::string_view key, const std::optional<PrefValue>& value) {
    if (readOnly_) {
        Settle(key, value, true);
        WriteWorked();
        return true;
    }
    if (transactionDepth_ > 0) {
        if (auto it = held_.find(key); it != held_.end())
            it->second = value;
        else
            held_.emplace(std::string(key), value);
        return true;
    }
    KeepLogBounded();
    bool written = value ? WriteRow(key, *value) : DeleteRow(key);
    if (!written) WriteFailed(value ? "write" : "delete", key);
    Settle(key, value, written);
    if (written) WriteWorked();
    return written;
}

void PrefsDatabase::Settle(std::string_view key, const std::optional<PrefValue>& value, bool written) {
    if (written) {
        if (auto p = pending_.find(key); p != pending_.end()) pending_.erase(p);
    } else {
        pending_.insert_or_assign(std::string(key), value);
    }
}

bool PrefsDatabase::Put(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return true;
    ++changes_;
    bool written = Store(key, value);
    if (it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
    return written;
}

bool PrefsDatabase::SetInt(std::string_view key, int value) {
    return Put(key, PrefValue{PrefKind::Int, value, 0, {}});
}
bool PrefsDatabase::SetFloat(std::string_view key, float value) {
    return Put(key, PrefValue{PrefKind::Float, 0, value, {}});
}
bool PrefsDatabase::SetText(std::string_view key, std::string_view value) {
    return Put(key, PrefValue{PrefKind::Text, 0, 0, std::string(value)});
}

bool PrefsDatabase::Delete(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return true;
    ++changes_;
    values_.erase(it);
    return Store(key, std::nullopt);
}

bool PrefsDatabase::DeleteAll() {
    ++changes_;
    values_.clear();
    if (transactionDepth_ > 0 && !readOnly_) {
        held_.clear();
        heldDeleteAll_ = true;
        return true;
    }
    pending_.clear();
    bool written = readOnly_;
    if (!readOnly_) written = Run(deleteAll_);
    pendingDeleteAll_ = !written;
    if (written)
        WriteWorked();
    else
        WriteFailed("delete all", "");
    return written;
}

bool PrefsDatabase::RetryPending() {
    if (readOnly_) return PendingWrites() == 0;
    if (pendingDeleteAll_) {
        if (!Run(deleteAll_)) return false;
        pendingDeleteAll_ = false;
    }
    for (auto it = pending_.begin(); it != pending_.end();) {
        bool ok = it->second ? WriteRow(it->first, *it->second) : DeleteRow(it->first);
        if (!ok) return false;
        it = pending_.erase(it);
    }
    WriteWorked();
    return true;
}

bool PrefsDatabase::ReplaceAll(const std::vector<std::pair<std::string, PrefValue>>& entries) {
    if (readOnly_) return false;
    bool ok = Exec("BEGIN") && Exec("DELETE FROM prefs");
    for (const auto& [key, value] : entries)
        if (ok) ok = WriteRow(key, value);
    ok = ok && Exec("COMMIT");
    if (!ok) {
        Exec("ROLLBACK");
        return false;
    }
    ++changes_;
    values_.clear();
    for (const auto& [key, value] : entries) values_.emplace(key, value);
    held_.clear();
    heldDeleteAll_ = false;
    pending_.clear();
    pendingDeleteAll_ = false;
    return true;
}

}  // namespace engine

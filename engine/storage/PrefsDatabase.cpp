#include "engine/storage/PrefsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <set>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/BackgroundSync.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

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

// Runs a pragma that answers rows of text; their texts joined by "; ".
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

void Rename(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (fs::exists(from, ec)) fs::rename(from, to, ec);
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

// name.damaged-20260314-100000 (and -2, -3 ... when that exists already).
fs::path DamagedPath(const fs::path& file) {
    std::string stamp = Clock::Format(Clock::Now());
    std::erase_if(stamp, [](char c) { return c == '-' || c == ':'; });
    std::replace(stamp.begin(), stamp.end(), ' ', '-');
    fs::path base = WithSuffix(file, ".damaged-" + stamp);
    fs::path p = base;
    std::error_code ec;
    for (int n = 2; fs::exists(p, ec); ++n) {
        p = WithSuffix(base, "-");
        p += std::to_string(n);
    }
    return p;
}

}  // namespace

PrefsDatabase::PrefsDatabase(sqlite3* db) : db_(db) {}

PrefsDatabase::~PrefsDatabase() {
    sync_.reset();
    for (sqlite3_stmt* s : {get_, put_, delete_, deleteAll_, count_}) sqlite3_finalize(s);
    sqlite3_close_v2(db_);
}

// Log pages after which a commit asks the worker for a checkpoint (SQLite's own automatic
// checkpoint would sync inside the game's write).
constexpr int kCheckpointPages = 1000;

void PrefsDatabase::StartBackgroundSync(const fs::path& file) {
    sync_ = std::make_unique<BackgroundSync>(file);
    if (!sync_->running()) {
        sync_.reset();
        return;
    }
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int pages) {
            if (pages >= kCheckpointPages) static_cast<PrefsDatabase*>(self)->RequestSync();
            return SQLITE_OK;
        },
        this);
}

void PrefsDatabase::RequestSync() {
    if (sync_)
        sync_->Request();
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
    if (!store->Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)") ||
        !store->Prepare(problem)) {
        Log::Error("Preference store: cannot set up a store in memory: " + problem);
        return nullptr;
    }
    return store;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::TryOpen(const fs::path& file, OpenResult& result,
                                                      std::string& problem) {
    result = OpenResult::Failed;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        problem = ErrorText(db);
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<PrefsDatabase> store(new PrefsDatabase(db));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);

    auto fail = [&](int code, const std::string& what) {
        result = IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
        problem = what;
        return nullptr;
    };
    std::string answer;
    rc = PragmaText(db, "PRAGMA quick_check", answer);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(db));
    if (answer != "ok") return fail(SQLITE_CORRUPT, "quick_check: " + answer);
    rc = PragmaText(db, "PRAGMA journal_mode=WAL", answer);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(db));
    if (answer != "wal") return fail(SQLITE_CANTOPEN, "journal mode stays " + answer);
    if (!store->Exec("PRAGMA synchronous=NORMAL") ||
        !store->Exec(
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"))
        return fail(sqlite3_extended_errcode(db), ErrorText(db));
    if (!store->Prepare(problem)) return fail(SQLITE_CORRUPT, "unexpected table layout: " + problem);
    result = OpenResult::Ok;
    return store;
}

bool PrefsDatabase::Prepare(std::string& problem) {
    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&get_, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&put_,
         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&count_, "SELECT count(*) FROM prefs"},
    };
    for (auto& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
            problem = ErrorText(db_);
            return false;
        }
    }
    return true;
}

bool PrefsDatabase::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenFile(const fs::path& file, const Options& options) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

    OpenResult result;
    std::string problem;
    auto store = TryOpen(file, result, problem);
    if (result == OpenResult::Failed) {
        Log::Error("Preference store: cannot open " + file.string() + ": " + problem);
        return nullptr;
    }
    if (result == OpenResult::Damaged) {
        store.reset();
        fs::path moved = DamagedPath(file);
        fs::rename(file, moved, ec);
        if (ec) {
            Log::Error("Preference store: " + file.string() + " is damaged (" + problem +
                       ") and cannot be moved aside: " + ec.message());
            return nullptr;
        }
        Rename(WithSuffix(file, "-wal"), WithSuffix(moved, "-wal"));
        Rename(WithSuffix(file, "-shm"), WithSuffix(moved, "-shm"));
        Log::Error("Preference store: " + file.string() + " is damaged (" + problem +
                   "); moved it aside to " + moved.string() + " and started a fresh store");

        std::string freshProblem;
        store = TryOpen(file, result, freshProblem);
        if (!store) {
            Log::Error("Preference store: cannot create a fresh store at " + file.string() + ": " +
                       freshProblem);
            return nullptr;
        }
        fs::path backup;
        int restored = store->RestoreFromBackups(file, options.backups, backup);
        if (!backup.empty())
            Log::Error("Preference store: restored " + std::to_string(restored) + " values from backup " +
                       backup.string());
        else
            Log::Error("Preference store: no sound backup to restore from");

        sqlite3* damaged = nullptr;
        int salvaged = 0;
        bool complete = false;
        if (sqlite3_open_v2(moved.c_str(), &damaged, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            // Reading must not fold the damaged file's log into it: it is kept as found.
            sqlite3_db_config(damaged, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
            salvaged = store->CopyRowsFrom(damaged, complete);
        }
        sqlite3_close_v2(damaged);
        Log::Error("Preference store: salvaged " + std::to_string(salvaged) +
                   " readable values from the damaged file" +
                   (complete ? "" : " (the rest of it could not be read)"));
    }
    if (options.backups > 0) store->RotateBackups(file, options.backups);
    store->StartBackgroundSync(file);
    return store;
}

int PrefsDatabase::RestoreFromBackups(const fs::path& file, int count, fs::path& used) {
    std::error_code ec;
    for (int n = 1; n <= count; ++n) {
        fs::path candidate = BackupPath(file, n);
        if (!fs::exists(candidate, ec)) continue;
        sqlite3* source = nullptr;
        std::string answer;
        bool sound =
            sqlite3_open_v2(candidate.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            PragmaText(source, "PRAGMA quick_check", answer) == SQLITE_OK && answer == "ok";
        int copied = 0;
        bool complete = false;
        if (sound) copied = CopyRowsFrom(source, complete);
        sqlite3_close_v2(source);
        if (sound && complete) {
            used = candidate;
            return copied;
        }
        // A backup that reads only in part is dropped again, so that the next one counts whole.
        if (copied > 0) DeleteAll();
        Log::Warning("Preference store: backup " + candidate.string() + " is not sound; skipped");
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
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(scan)) == SQLITE_ROW) copyRow(scan, 0, 1, 2);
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
            while (sqlite3_step(keys) == SQLITE_ROW) {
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

std::string PrefsDatabase::QuickCheck() {
    std::string answer;
    if (PragmaText(db_, "PRAGMA quick_check", answer) != SQLITE_OK) return ErrorText(db_);
    return answer;
}

bool PrefsDatabase::Begin() {
    if (transactionDepth_++ > 0) return true;
    if (Exec("BEGIN IMMEDIATE")) return true;
    LogFailure("begin", "");
    transactionDepth_ = 0;
    return false;
}

bool PrefsDatabase::Commit() {
    if (transactionDepth_ == 0 || --transactionDepth_ > 0) return true;
    bool committed = Exec("COMMIT");
    if (!committed) LogFailure("commit", "");
    if (syncAfterCommit_) {
        syncAfterCommit_ = false;
        Sync();
    }
    return committed;
}

bool PrefsDatabase::Sync() {
    // A checkpoint cannot run inside the connection's own transaction.
    if (transactionDepth_ > 0) {
        syncAfterCommit_ = true;
        return true;
    }
    // In memory there is nothing to sync; the pragma answers a busy flag of -1 then.
    if (sqlite3_db_filename(db_, "main") == nullptr || *sqlite3_db_filename(db_, "main") == '\0') return true;
    if (sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_FULL, nullptr, nullptr) != SQLITE_OK) {
        LogFailure("sync", "");
        return false;
    }
    return true;
}

void PrefsDatabase::LogFailure(std::string_view what, std::string_view key) {
    std::string line = "Preference store: " + std::string(what) + " failed";
    if (!key.empty()) line += " for \"" + std::string(key) + "\"";
    Log::Error(line + ": " + ErrorText(db_));
}

std::optional<PrefValue> PrefsDatabase::Get(std::string_view key) {
    StatementUse use{get_};
    BindText(get_, 1, key);
    int rc = sqlite3_step(get_);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        LogFailure("read", key);
        return std::nullopt;
    }
    PrefValue v;
    int kind = sqlite3_column_int(get_, 0);
    int type = sqlite3_column_type(get_, 1);
    bool fits = false;
    switch (kind) {
        case static_cast<int>(PrefKind::Int):
            fits = type == SQLITE_INTEGER;
            v.i = sqlite3_column_int64(get_, 1);
            break;
        case static_cast<int>(PrefKind::Float):
            fits = type == SQLITE_FLOAT || type == SQLITE_INTEGER;
            v.f = sqlite3_column_double(get_, 1);
            break;
        case static_cast<int>(PrefKind::Text):
            fits = type == SQLITE_TEXT;
            if (fits) {
                const unsigned char* text = sqlite3_column_text(get_, 1);
                v.text.assign(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(get_, 1)));
            }
            break;
    }
    if (!fits) {
        Log::Error("Preference store: the row of \"" + std::string(key) + "\" has no readable value");
        return std::nullopt;
    }
    v.kind = static_cast<PrefKind>(kind);
    return v;
}

bool PrefsDatabase::Has(std::string_view key) {
    StatementUse use{get_};
    BindText(get_, 1, key);
    int rc = sqlite3_step(get_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure("read", key);
    return rc == SQLITE_ROW;
}

bool PrefsDatabase::Put(std::string_view key, PrefKind kind, int64_t i, double f, std::string_view text) {
    StatementUse use{put_};
    BindText(put_, 1, key);
    sqlite3_bind_int(put_, 2, static_cast<int>(kind));
    switch (kind) {
        case PrefKind::Int:
            sqlite3_bind_int64(put_, 3, i);
            break;
        case PrefKind::Float:
            sqlite3_bind_double(put_, 3, f);
            break;
        case PrefKind::Text:
            BindText(put_, 3, text);
            break;
    }
    if (sqlite3_step(put_) != SQLITE_DONE) {
        LogFailure("write", key);
        return false;
    }
    return true;
}

bool PrefsDatabase::SetInt(std::string_view key, int value) {
    return Put(key, PrefKind::Int, value, 0, {});
}
bool PrefsDatabase::SetFloat(std::string_view key, float value) {
    return Put(key, PrefKind::Float, 0, value, {});
}
bool PrefsDatabase::SetText(std::string_view key, std::string_view value) {
    return Put(key, PrefKind::Text, 0, 0, value);
}

bool PrefsDatabase::Delete(std::string_view key) {
    StatementUse use{delete_};
    BindText(delete_, 1, key);
    if (sqlite3_step(delete_) != SQLITE_DONE) {
        LogFailure("delete", key);
        return false;
    }
    return true;
}

bool PrefsDatabase::DeleteAll() {
    StatementUse use{deleteAll_};
    if (sqlite3_step(deleteAll_) != SQLITE_DONE) {
        LogFailure("delete all", "");
        return false;
    }
    return true;
}

int64_t PrefsDatabase::Count() {
    StatementUse use{count_};
    return sqlite3_step(count_) == SQLITE_ROW ? sqlite3_column_int64(count_, 0) : 0;
}

}  // namespace engine

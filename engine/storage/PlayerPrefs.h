#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/PrefsDatabase.h"

namespace engine {

// The platform preference store that the game reaches from everywhere: typed int, float and
// text values under text keys, in prefs.sqlite of the data folder, read from memory and written
// through to the file. Until Open is called (unit tests of other code) it keeps a store in
// memory, so nothing crashes and nothing reaches disk. A value of another kind than asked for,
// or a row that cannot be read, counts as absent.
class PlayerPrefs {
  public:
    static constexpr const char* kFileName = "prefs.sqlite";

    // Opens dataDir/prefs.sqlite (closing any store open before). False when no store could be
    // made there; the run then goes on in memory from what can still be read of the file, the
    // log says so, and WriteProblem tells the player. While another process has the store open
    // (LastOpen().inUse) the run is left with an empty store in memory that never reaches the file.
    static bool Open(const std::filesystem::path& dataDir);
    // Syncs and closes; the next use starts a store in memory.
    static void Close();
    // The file of the open store; empty while the store is in memory.
    static std::filesystem::path FilePath();
    // What the last Open found (a damaged file moved aside, a restore from a backup).
    static const PrefsOpenReport& LastOpen();

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Every write outside a Transaction is committed when it returns (safe from a crash of the
    // process); inside one, when the outermost Transaction ends. Save also
    // makes it durable against power loss on a worker, at most every couple of seconds, so a
    // burst of changes costs one sync and the caller never waits for the disk. SaveNow does it
    // at once (still on the worker): for moments such as losing focus.
    static void Save();
    static void SaveNow();

    // Grows whenever any value may have changed (a write, a removal, a store opened or closed):
    // a value read from the store can be kept while this stays the same.
    static uint64_t ChangeCount() { return PrefsDatabase::ChangeCount(); }

    static int GetInt(std::string_view key, int defaultValue = 0);
    // GetInt in one look-up for a key that is set; false (value untouched) when it is not.
    static bool GetIntIfSet(std::string_view key, int defaultValue, int& value);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);

    // Logs that the stored value of `key` cannot be used, once until the key is written again.
    static void ReportUnreadable(std::string_view key, std::string_view why);

    // Why this run's values do not reach the disk (the folder cannot be written, the disk is
    // full), in words for the player; empty while every write reaches the file.
    static std::string WriteProblem();
    // Tries again: opens the file that could not be opened (taking this run's values along) or
    // writes what is pending. True when everything is on disk.
    static bool RetryWrites();
    // While read-only, writes change this run's values and never the file.
    static void SetReadOnly(bool readOnly);

    // Every value, sorted by key.
    static std::vector<std::pair<std::string, PrefValue>> Entries();
    // The files kept beside the store, newest first.
    static std::vector<PrefsBackup> Backups();
    // Replaces every value with a backup's (the values before are kept as a copy of their own).
    static bool RestoreBackup(const std::filesystem::path& backup, std::string& problem);
    // A copy of the store as it is now, beside it; empty when there is no file or it failed.
    static std::filesystem::path KeepCopy();

    // Before this run first repairs a value it cannot use, a copy of the store as it was
    // (once per run; KeepCopy).
    static void KeepOriginal();
    // The values of `key` in the rotating backups, newest first (the backups are read once).
    static std::vector<PrefValue> BackupValues(std::string_view key);

    // The open database itself (opened in memory when nothing is open).
    static PrefsDatabase& Database();

    // While one lives, writes change the values at once and are committed together, in one
    // transaction with the last value of each key, when the outermost ends: a crash keeps all of
    // them or none. The frame loop keeps one open for each frame.
    class Transaction {
      public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

      private:
        bool begun_ = false;
    };
    static bool InTransaction();
    // Runs `before` just before the outermost Transaction commits (at once outside one).
    static void BeforeCommit(std::function<void()> before);
};

}  // namespace engine

#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PrefsDatabase;

// The platform preference store that the game reaches from everywhere: typed int, float and
// text values under text keys, in prefs.sqlite of the data folder. Until Open is called (unit
// tests of other code) it keeps a store in memory, so nothing crashes and nothing reaches disk.
// A value of another kind than asked for, or a row that cannot be read, counts as absent.
class PlayerPrefs {
  public:
    static constexpr const char* kFileName = "prefs.sqlite";

    // Opens dataDir/prefs.sqlite (closing any store open before). False when no store could be
    // made there; the run then goes on with a store in memory, and the log says so.
    static bool Open(const std::filesystem::path& dataDir);
    // Syncs and closes; the next use starts a store in memory.
    static void Close();
    // The file of the open store; empty while the store is in memory.
    static std::filesystem::path FilePath();

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Every write is committed when it returns (safe from a crash of the process). Save also
    // makes it durable against power loss, on a worker thread, so it never waits for the disk.
    static void Save();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);

    // Logs that the stored value of `key` cannot be used, once until the key is written again.
    static void ReportUnreadable(std::string_view key, std::string_view why);

    // The open database itself (opened in memory when nothing is open).
    static PrefsDatabase& Database();

    // While one lives, every write joins one transaction, committed when the outermost ends:
    // a crash keeps all of them or none.
    class Transaction {
      public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

      private:
        bool begun_ = false;
    };
};

}  // namespace engine

/*
 * Exercises the preference store from typed reads and writes down to its files on disk: the
 * write-ahead log, the rotating backups and recovery from damage. PlayerPrefs is static, so a test
 * closes and reopens it to prove that values come from disk, and without an open the values live
 * in memory. Where the store's own word is not enough, tests look at file sizes, open a second
 * PrefsDatabase or query the file through plain SQLite. The fixture supplies the data folder and
 * the captured log.
 */
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "EngineFixture.h"
#include "FileBytes.h"
#include "engine/core/Statics.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefsDatabase.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::PrefsDatabase;
using grove::testing::ReadBytes;
using grove::testing::WriteBytes;

// Lists the main files of stores that were moved aside. Their -wal and -shm companions are
// skipped, so one damaged store counts as one entry; the order is whatever the directory gives.
std::vector<fs::path> DamagedFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            found.push_back(e.path());
    }
    return found;
}

class PlayerPrefsTest : public grove::testing::EngineFixture {
  protected:
    fs::path File() const { return dataDir / PlayerPrefs::kFileName; }
};

TEST_F(PlayerPrefsTest, KindsKeepTheirTypeAndSurviveReopening) {
    ASSERT_TRUE(PlayerPrefs::Open(dataDir));
    PlayerPrefs::SetInt("i", -7);
    PlayerPrefs::SetFloat("f", 0.1f);
    PlayerPrefs::SetString("s", "金币 \"quoted\" ');DROP TABLE prefs;--");
    PlayerPrefs::Close();

    ASSERT_TRUE(PlayerPrefs::Open(dataDir));
    EXPECT_EQ(PlayerPrefs::GetInt("i"), -7);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "金币 \"quoted\" ');DROP TABLE prefs;--");
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 5), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("missing")) << "the platform getter writes nothing";
}

TEST_F(PlayerPrefsTest, TextWithNulBytesAndKeysThatLookLikeSqlAreKeptVerbatim) {
    ASSERT_TRUE(PlayerPrefs::Open(dataDir));
    // The length is given because a plain C string would end at the NUL and leave just "a".
    std::string value("a\0b", 3);
    PlayerPrefs::SetString("x' OR '1'='1", value);
    EXPECT_EQ(PlayerPrefs::GetString("x' OR '1'='1"), value);
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    // A default string_view has a null data pointer, which SQLite's text binding turns into NULL,
    // so this is the case where empty text could be lost.
    PlayerPrefs::SetString("empty", std::string_view());
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "") << "empty text is text, not a missing value";
}

TEST_F(PlayerPrefsTest, AValueOfAnotherKindCountsAsAbsentAndIsLoggedOnce) {
    PlayerPrefs::SetString("k", "12");
    EXPECT_EQ(PlayerPrefs::GetInt("k", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 1.5f), 1.5f);
    // Two failed reads of the same key, as int and as float, give one message between them.
    EXPECT_EQ(log.Count("\"k\" cannot be read"), 1);
    PlayerPrefs::SetInt("k", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("k", 3), 4);
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
    EXPECT_EQ(log.Count("\"k\" cannot be read"), 2) << "a rewrite makes a later bad read worth reporting";
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, WithoutOpenTheStoreLivesInMemoryAndAResetForgetsIt) {
    PlayerPrefs::SetInt("a", 1);
    EXPECT_TRUE(PlayerPrefs::FilePath().empty());
    EXPECT_TRUE(fs::is_empty(dataDir));
    // Stands in for the end of a run: with no file behind the store, its values go with the static
    // state.
    engine::Statics::ResetAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
}

TEST_F(PlayerPrefsTest, EveryWriteIsCommittedBeforeItReturns) {
    ASSERT_TRUE(PlayerPrefs::Open(dataDir));
    PlayerPrefs::SetInt("gold", 42);
    // A second connection sees the write at once: nothing waits for Save or Close.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(File().c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM prefs WHERE key = 'gold'", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 42);
    sqlite3_finalize(stmt);
    sqlite3_close(other);
}

// Steady writes, in frames or one by one, never grow the log past its bound, however slow the
// disk is to sync. A log that started over keeps the length it reached, so its file's size is the
// longest it ever was.
TEST_F(PlayerPrefsTest, SteadyWritesKeepTheLogBounded) {
    // A log frame is a 4096-byte page plus a 24-byte header, and the log file starts with 32 bytes
    // of its own. The 64 pages of slack come to 64 * 4120 = 263680 bytes above the bound.
    const uintmax_t mostBytes = (PrefsDatabase::kMostLogPages + 64) * uintmax_t{4096 + 24} + 32;
    for (bool framed : {false, true}) {
        ASSERT_TRUE(PlayerPrefs::Open(dataDir));
        // Each changed value puts at least one page in the log, so a log that never started over
        // would reach about three times kMostLogPages.
        for (int i = 0; i < 3 * PrefsDatabase::kMostLogPages; ++i) {
            if (framed) {
                // Lives to the end of this block, so each pass commits a frame holding one write.
                PlayerPrefs::Transaction frame;
                PlayerPrefs::SetInt("gold", i);
            } else {
                PlayerPrefs::SetInt("gold", i);
            }
        }
        // Measured before Close, which folds the log into the main file and removes it; file_size
        // would throw on a missing file.
        EXPECT_LE(fs::file_size(File().string() + "-wal"), mostBytes)
            << (framed ? "in frames" : "one by one");
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dataDir));
        EXPECT_EQ(PlayerPrefs::GetInt("gold"), 3 * PrefsDatabase::kMostLogPages - 1);
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, SaveFoldsTheLogIntoTheFileOnAWorker) {
    ASSERT_TRUE(PlayerPrefs::Open(dataDir));
    auto before = fs::file_size(File());
    // 200 values of 200 bytes make 40000 bytes of text, which is why growth of more than 30000 can
    // be expected below.
    for (int i = 0; i < 200; ++i) PlayerPrefs::SetString("k" + std::to_string(i), std::string(200, 'v'));
    EXPECT_EQ(fs::file_size(File()), before) << "committed writes wait in the log";
    PlayerPrefs::Save();
    // Save returns before the worker has finished, so measuring the file without this wait would
    // be a race.
    PlayerPrefs::Database().WaitForSync();
    EXPECT_GT(fs::file_size(File()), before + 30000);
    EXPECT_EQ(PlayerPrefs::GetString("k199"), std::string(200, 'v'));
}

TEST_F(PlayerPrefsTest, BackupsRotateAndHoldTheStoreAsItWasAtOpen) {
    // Five opens are more than the three backups kept, so the rotation has to drop old ones.
    for (int run = 1; run <= 5; ++run) {
        ASSERT_TRUE(PlayerPrefs::Open(dataDir));
        PlayerPrefs::SetInt("run", run);
        PlayerPrefs::Close();
    }
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(fs::exists(PrefsDatabase::BackupPath(File(), n))) << n;
    EXPECT_FALSE(fs::exists(PrefsDatabase::BackupPath(File(), 4)));
    // The newest backup was taken when run 5 opened, so it holds run 4's value.
    auto backup = PrefsDatabase::OpenFile(PrefsDatabase::BackupPath(File(), 1), {.backups = 0});
    ASSERT_TRUE(backup);
    EXPECT_EQ(backup->QuickCheck(), "ok");
    EXPECT_EQ(backup->Get("run")->i, 4);
}

TEST_F(PlayerPrefsTest, AnEmptyFileOpensAsAnEmptyStoreWithoutComplaint) {
    // SQLite takes a zero-length file for a valid empty database, so this must not go down the
    // damage path.
    WriteBytes(File(), "");
    ASSERT_TRUE(PlayerPrefs::Open(dataDir));
    PlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Preference store"));
    EXPECT_TRUE(DamagedFiles(dataDir).empty());
}

TEST_F(PlayerPrefsTest, AFileThatIsNoDatabaseIsMovedAsideUntouchedAndAFreshStoreStarts) {
    const std::string garbage = "this is not a database, just some bytes of junk that fill a header.....";
    WriteBytes(File(), garbage);
    ASSERT_TRUE(PlayerPrefs::Open(dataDir));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is damaged"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "started a fresh store"));
    auto damaged = DamagedFiles(dataDir);
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(ReadBytes(damaged[0]), garbage);
    PlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    // A second handle within the same process can open the store while PlayerPrefs holds it.
    EXPECT_EQ(PrefsDatabase::OpenFile(File(), {.backups = 0})->QuickCheck(), "ok");
}

// A store of an earlier run (taken into a backup at the next open), then more values, then the
// file is cut short the way a broken disk or a copy would leave it.
TEST_F(PlayerPrefsTest, ATruncatedStoreKeepsTheBackupAndEveryRowStillReadable) {
    ASSERT_TRUE(PlayerPrefs::Open(dataDir));
    for (int i = 0; i < 300; ++i) PlayerPrefs::SetString("early" + std::to_string(i), std::string(100, 'e'));
    PlayerPrefs::Close();
    // This open takes the backup, so it holds the 300 early rows and none of the late ones, which
    // exist in the main file alone.
    ASSERT_TRUE(PlayerPrefs::Open(dataDir));
    for (int i = 0; i < 600; ++i) PlayerPrefs::SetString("late" + std::to_string(i), std::string(100, 'l'));
    PlayerPrefs::Close();
    ASSERT_FALSE(fs::exists(dataDir / "prefs.sqlite-wal")) << "closing folds the log into the file";

    std::string bytes = ReadBytes(File());
    ASSERT_GT(bytes.size(), 40000u);
    // Keeps the first half of the pages, while the header still states the full page count.
    WriteBytes(File(), bytes.substr(0, bytes.size() / 2));

    // Every late row that SQLite itself can still read from the cut file: by a scan of the table
    // up to the first broken page, and by looking up each key.
    std::set<std::string> readable;
    {
        // Done before the store is opened again, since that open moves the cut file aside. Plain
        // SQLite gives a yardstick that does not depend on the recovery code under test.
        sqlite3* db = nullptr;
        sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        // SQLite refuses a file shorter than its header's page count as corrupt; with this setting
        // it goes on with the pages that are there.
        sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        // NOT INDEXED makes the scan walk the table itself; otherwise SQLite could answer from the
        // key index alone and list keys whose rows are lost.
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key FROM prefs NOT INDEXED", -1, &stmt, nullptr), SQLITE_OK);
        // Ends at the last row or at the first error alike; rows read up to then still count.
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            if (key.rfind("late", 0) == 0) readable.insert(key);
        }
        sqlite3_finalize(stmt);
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr),
                  SQLITE_OK);
        for (int i = 0; i < 600; ++i) {
            std::string key = "late" + std::to_string(i);
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // The lookup goes through the key index, so it can reach rows that lie beyond the page
            // where the scan stopped. A key that fails is simply not added.
            if (sqlite3_step(stmt) == SQLITE_ROW) readable.insert(key);
            // A statement must be reset after a row or an error before it can take the next key.
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    ASSERT_GT(readable.size(), 20u) << "the cut must leave part of the late rows readable";
    ASSERT_LT(readable.size(), 600u) << "the cut must damage some of the late rows";

    ASSERT_TRUE(PlayerPrefs::Open(dataDir));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is damaged"));
    // Exactly 300, as the newest backup predates the late rows; those can come back only from the
    // damaged file.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "restored 300 values from backup"));
    EXPECT_EQ(PrefsDatabase::OpenFile(File(), {.backups = 0})->QuickCheck(), "ok");
    for (int i = 0; i < 300; ++i) EXPECT_TRUE(PlayerPrefs::HasKey("early" + std::to_string(i))) << i;
    // Recovery may save more late rows than this, but not fewer than SQLite could read.
    for (const auto& key : readable) EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    ASSERT_EQ(DamagedFiles(dataDir).size(), 1u);
    // Half the size shows that the damaged file was set aside as found, not repaired in place.
    EXPECT_EQ(ReadBytes(DamagedFiles(dataDir)[0]).size(), bytes.size() / 2);
}

TEST_F(PlayerPrefsTest, AFolderThatCannotHoldAStoreFallsBackToMemoryWithAClearError) {
    // A plain file stands where the folder should be, so no store can be created beneath it.
    fs::path blocked = dataDir / "file-not-folder";
    WriteBytes(blocked, "x");
    EXPECT_FALSE(PlayerPrefs::Open(blocked));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nothing of this run will be kept"));
    PlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

}  // namespace

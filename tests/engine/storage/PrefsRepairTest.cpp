// What the store does with the files a crash, a power cut or a broken disk leaves behind, and the
// backups a player can go back to.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "EngineFixture.h"
#include "FileBytes.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefsDatabase.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::PrefsBackup;
using engine::PrefsDatabase;
using grove::testing::ReadBytes;
using grove::testing::WriteBytes;

// Runs one statement on a read-only connection of its own and returns the first column of the
// first row as text. A file that cannot be opened, a statement that does not prepare and a result
// without rows all give "", so a check against "7" or "ok" then fails with a readable message.
std::string Pragma(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::string answer;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // Finalizing comes before closing, since sqlite3_close refuses a connection that still has a
    // statement open. A null statement is accepted here.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return answer;
}

// Counts the stores set aside under a name with ".damaged-". The -wal and -shm companions SQLite
// may keep beside a database are left out, so one damaged store counts as 1 and not as up to 3.
int DamagedCount(const fs::path& dir) {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm"))
            ++n;
    }
    return n;
}

class PrefsRepairTest : public grove::testing::EngineFixture {
  protected:
    fs::path File() const { return dataDir / PlayerPrefs::kFileName; }

    // Two runs of a game at level 7: the second open takes the first run's store into a backup.
    void PlayTwoRuns() {
        for (int run = 0; run < 2; ++run) {
            ASSERT_TRUE(PlayerPrefs::Open(dataDir));
            PlayerPrefs::SetInt("PlayerLevel", 7);
            PlayerPrefs::SetString("Gold", "{\"List\":[1]}");
            PlayerPrefs::Close();
        }
        // An ASSERT in a helper ends the helper and not the test that called it. Without this
        // backup the tests below would have nothing to restore from.
        ASSERT_TRUE(fs::exists(PrefsDatabase::BackupPath(File(), 1)));
    }

    // SQLite replays a leftover write-ahead log into the main file on the next open, which could
    // undo the damage a test has just made. Removing a file that is not there is no error, so it
    // does not matter whether closing has already cleaned up.
    void RemoveLog() {
        fs::remove(dataDir / "prefs.sqlite-wal");
        fs::remove(dataDir / "prefs.sqlite-shm");
    }
};

// A store that opens as an empty database is what a crash right after the file was made leaves.
TEST_F(PrefsRepairTest, AStoreHoldingNothingBesideABackupWithAGameIsRestoredAndNeverRotatesTheBackupsAway) {
    // One way to leave a store that opens but holds no game. The name goes into the trace, so a
    // failure in the shared loop tells which way it was.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> leave;
    };
    const Case cases[] = {
        {"zero bytes", [](const fs::path& f) { WriteBytes(f, ""); }},
        {"a database without the table",
         [](const fs::path& f) {
             // The old file has to go first: sqlite3_open would otherwise open it and add the new
             // table beside prefs, whose rows would still be there.
             fs::remove(f);
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE other(x)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"the table without rows",
         [](const fs::path& f) {
             // The schema stays and the file remains a well-formed database, so the missing rows
             // are the one sign that something was lost.
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty folder. A .damaged- file left by the case before would raise
        // the count to 2, and its old backups could answer in place of the new ones.
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        PlayTwoRuns();
        RemoveLog();
        c.leave(File());
        std::string left = ReadBytes(File());

        ASSERT_TRUE(PlayerPrefs::Open(dataDir));
        EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevel"), 7);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "holds no saved game"));
        EXPECT_TRUE(PlayerPrefs::LastOpen().damaged);
        EXPECT_EQ(PlayerPrefs::LastOpen().restoredFrom, PrefsDatabase::BackupPath(File(), 1));
        // The store that was given up is kept under another name and not thrown away.
        ASSERT_EQ(DamagedCount(dataDir), 1);
        PlayerPrefs::Close();

        // Three more launches: every backup still holds the game.
        for (int run = 0; run < 3; ++run) {
            // Each open may rotate the backups. Had the empty store been taken into slot 1, these
            // launches would push it on through the slots, and one of the three reads below would
            // return "" and not "7".
            ASSERT_TRUE(PlayerPrefs::Open(dataDir));
            PlayerPrefs::Close();
        }
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(Pragma(PrefsDatabase::BackupPath(File(), n),
                             "SELECT value FROM prefs WHERE key = 'PlayerLevel'"),
                      "7")
                << "backup " << n;
        // The log outlives the case, and a message left in it would satisfy the "holds no saved
        // game" check of the next one.
        log.Clear();
    }
}

// The counterpart of the test above: the second open also finds a store without rows, but no
// backup with a game lies beside it, so this is no damage. It must not become backup 1 either.
TEST_F(PrefsRepairTest, AFreshInstallStartsEmptyWithoutComplaintAndMakesNoBackupOfNothing) {
    ASSERT_TRUE(PlayerPrefs::Open(dataDir));
    EXPECT_FALSE(PlayerPrefs::LastOpen().damaged);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dataDir));
    PlayerPrefs::Close();
    EXPECT_FALSE(fs::exists(PrefsDatabase::BackupPath(File(), 1)));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Preference store"));
}

// Cut by one byte, the last page (of the key index) is lost: the quick check still passes, and a
// write would then add a second row of a key already stored.
TEST_F(PrefsRepairTest, IndexDamageThatTheQuickCheckMissesIsFoundAndNeverCopiedIntoTheBackups) {
    PlayTwoRuns();
    ASSERT_TRUE(PlayerPrefs::Open(dataDir));
    // The rows make the file grow until its last page belongs to the key index, which the cut
    // below depends on. They are also what the salvage is measured by.
    for (int i = 0; i < 100; ++i) PlayerPrefs::SetInt("PropCount-branch" + std::to_string(i), i);
    PlayerPrefs::Close();
    RemoveLog();
    // A database file is made of whole pages, so dropping a single byte leaves the last page
    // incomplete.
    std::string bytes = ReadBytes(File());
    WriteBytes(File(), bytes.substr(0, bytes.size() - 1));
    // The quick check does not compare an index with its table, the integrity check does. Both
    // answers are asserted first, because with any other damage the rest of the test would prove
    // something else.
    ASSERT_EQ(Pragma(File(), "PRAGMA quick_check"), "ok") << "the damage this test is about";
    ASSERT_NE(Pragma(File(), "PRAGMA integrity_check"), "ok");
    std::string backupBefore = ReadBytes(PrefsDatabase::BackupPath(File(), 1));

    ASSERT_TRUE(PlayerPrefs::Open(dataDir));
    EXPECT_TRUE(PlayerPrefs::LastOpen().damaged);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is damaged"));
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevel"), 7);
    // None of the rows holds -1, so a lost row cannot pass for a stored one, not even row 0.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(PlayerPrefs::GetInt("PropCount-branch" + std::to_string(i), -1), i) << "salvaged row " << i;
    PlayerPrefs::SetInt("PropCount-branch1", 50);
    PlayerPrefs::Close();
    EXPECT_EQ(Pragma(File(), "PRAGMA integrity_check"), "ok");
    // The key already had a row with the value 1. With an index that does not know it, writing 50
    // would insert a second row and the count would be 2.
    EXPECT_EQ(Pragma(File(), "SELECT count(*) FROM prefs WHERE key = 'PropCount-branch1'"), "1");
    for (int n = 1; n <= 3; ++n) {
        fs::path b = PrefsDatabase::BackupPath(File(), n);
        // How many slots are filled is not the point here, so empty ones are passed over.
        if (fs::exists(b)) {
            EXPECT_EQ(Pragma(b, "PRAGMA integrity_check"), "ok") << "backup " << n;
        }
    }
}

// Every open after the first moves the backups on by one slot. After runs 1, 2 and 3 the fourth
// open leaves run 3 in slot 1, run 2 in slot 2 and run 1 in slot 3, so restoring slot 3 brings
// back the value 1.
TEST_F(PrefsRepairTest, BackupsAreListedNewestFirstAndOneCanBeRestoredKeepingTheValuesBefore) {
    for (int run = 1; run <= 3; ++run) {
        ASSERT_TRUE(PlayerPrefs::Open(dataDir));
        PlayerPrefs::SetInt("run", run);
        PlayerPrefs::Close();
    }
    ASSERT_TRUE(PlayerPrefs::Open(dataDir));
    auto backups = PlayerPrefs::Backups();
    ASSERT_EQ(backups.size(), 3u);
    for (const PrefsBackup& b : backups) EXPECT_EQ(b.kind, PrefsBackup::Kind::Rotating);
    EXPECT_EQ(backups[0].path, PrefsDatabase::BackupPath(File(), 1));

    std::string problem;
    ASSERT_TRUE(PlayerPrefs::RestoreBackup(PrefsDatabase::BackupPath(File(), 3), problem)) << problem;
    EXPECT_EQ(PlayerPrefs::GetInt("run"), 1);
    backups = PlayerPrefs::Backups();
    // The restore first saves the current values, run 3, as a backup of the Kept kind. It is the
    // newest and so comes before the three rotating ones.
    ASSERT_EQ(backups.size(), 4u);
    EXPECT_EQ(backups[0].kind, PrefsBackup::Kind::Kept);
    EXPECT_EQ(Pragma(backups[0].path, "SELECT value FROM prefs WHERE key = 'run'"), "3");
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dataDir));
    EXPECT_EQ(PlayerPrefs::GetInt("run"), 1) << "the restore is on disk";

    // A file that is no database is refused with a reason, and the values in use stay as they
    // were.
    WriteBytes(dataDir / "prefs.sqlite.bak9", "junk that is no database at all, just bytes of nothing....");
    EXPECT_FALSE(PlayerPrefs::RestoreBackup(dataDir / "prefs.sqlite.bak9", problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(PlayerPrefs::GetInt("run"), 1);
}

// The keys go in as b, a, c and come back in key order, so index 1 is the int and index 2 the
// text.
TEST_F(PrefsRepairTest, EntriesListEveryKeyWithItsKindAndValue) {
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetFloat("a", 0.5f);
    PlayerPrefs::SetString("c", "x");
    auto entries = PlayerPrefs::Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].first, "a");
    EXPECT_EQ(entries[0].second.kind, engine::PrefKind::Float);
    EXPECT_EQ(entries[1].second.i, 2);
    EXPECT_EQ(entries[2].second.text, "x");
}

// The folder was a file when the game started; once it can be made, a retry puts the whole run
// on disk.
TEST_F(PrefsRepairTest, AFolderThatCannotBeWrittenKeepsTheRunInMemoryUntilARetryWritesIt) {
    fs::path folder = dataDir / "save";
    // A plain file now stands where the folder should be, so no directory can be made at that
    // path. Open reports this, yet values can still be set and are held in memory.
    WriteBytes(folder, "x");
    EXPECT_FALSE(PlayerPrefs::Open(folder));
    EXPECT_NE(PlayerPrefs::WriteProblem().find(folder.string()), std::string::npos);
    PlayerPrefs::SetInt("PlayerLevel", 3);
    // The obstacle is still there, so a retry changes nothing and must say so.
    EXPECT_FALSE(PlayerPrefs::RetryWrites());

    fs::remove(folder);
    fs::create_directories(folder);
    EXPECT_TRUE(PlayerPrefs::RetryWrites());
    EXPECT_EQ(PlayerPrefs::WriteProblem(), "");
    // PlayerLevel was set while nothing could be written and PlayerExp after the retry. Reading
    // both after a reopen shows that the held values were written out and that later writes reach
    // the file again.
    PlayerPrefs::SetInt("PlayerExp", 4);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(folder));
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevel"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerExp"), 4);
}

}  // namespace

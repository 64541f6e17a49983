/*
 * Checks when held writes become visible to others. The tests write through PlayerPrefs or
 * PrefsDatabase and then read the file through a second SQLite connection, which sees committed
 * data only. So a value can be present for the game and still absent on disk until the outermost
 * transaction ends. Further tests cover callbacks that run before the commit, operations that need
 * the file in the middle of a transaction, the transaction around a frame, and a process killed
 * with one open.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "EngineFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefsDatabase.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::PrefsDatabase;

// Writes a counter in every Update and notes whether the write was inside a transaction.
struct FrameWriter : engine::Behaviour {
    ENGINE_CLONEABLE(FrameWriter)
    int frames = 0;
    // Starts true and is and-ed with each frame, so a single write outside a transaction turns it
    // false for good.
    bool held = true;
    void Update() override {
        PlayerPrefs::SetInt("frames", ++frames);
        held = held && PlayerPrefs::InTransaction();
    }
};

class PrefsTransactionTest : public grove::testing::EngineFixture {
  protected:
    fs::path File() const { return dataDir / PlayerPrefs::kFileName; }

    // What a second connection reads from the file: the int, the text, or nothing.
    std::optional<std::string> OnDisk(const std::string& key) const {
        sqlite3* other = nullptr;
        std::optional<std::string> value;
        // Opening read-only keeps the check from creating a missing file. Failure to open or
        // prepare, and a key without a row, all end as nullopt.
        if (sqlite3_open_v2(File().c_str(), &other, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(other, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) ==
                SQLITE_OK) {
                // SQLITE_TRANSIENT makes SQLite take its own copy of the key.
                sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                // Asking for text converts a stored int, so 50 comes back as "50" and one return
                // type serves both kinds.
                if (sqlite3_step(stmt) == SQLITE_ROW)
                    value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            }
            sqlite3_finalize(stmt);
        }
        // Closing is needed after a failed open too, since SQLite usually hands out a handle even
        // then.
        sqlite3_close(other);
        return value;
    }
};

TEST_F(PrefsTransactionTest, WritesAreReadAtOnceAndReachTheFileTogetherWhenTheOutermostEnds) {
    ASSERT_TRUE(PlayerPrefs::Open(dataDir));
    // Written outside a transaction, these two are on disk at once. One is deleted below, the
    // other shows that untouched rows survive the commit.
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::SetInt("kept", 1);
    {
        PlayerPrefs::Transaction frame;
        EXPECT_TRUE(PlayerPrefs::InTransaction());
        for (int i = 1; i <= 50; ++i) PlayerPrefs::SetInt("gold", i);
        PlayerPrefs::SetString("name", "橡树");
        PlayerPrefs::DeleteKey("gone");
        {
            PlayerPrefs::Transaction purchase;
            PlayerPrefs::SetInt("level", 3);
        }
        EXPECT_EQ(PlayerPrefs::GetInt("gold"), 50) << "reads see the held values";
        EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
        EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
        EXPECT_EQ(OnDisk("gold"), std::nullopt) << "nothing reaches the file before the outermost ends";
        EXPECT_EQ(OnDisk("level"), std::nullopt) << "a nested transaction joins the outer one";
        // The deletion is held like the writes: the game no longer sees the key while the file
        // still has it.
        EXPECT_EQ(OnDisk("gone"), "1");
    }
    EXPECT_FALSE(PlayerPrefs::InTransaction());
    EXPECT_EQ(OnDisk("gold"), "50") << "the last value of the key";
    EXPECT_EQ(OnDisk("name"), "橡树");
    EXPECT_EQ(OnDisk("level"), "3");
    EXPECT_EQ(OnDisk("gone"), std::nullopt);
    EXPECT_EQ(OnDisk("kept"), "1");

    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dataDir));
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 50);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
}

// Order inside the transaction counts. "old" is on disk and goes at the commit, "before" is set
// and wiped without reaching the file, and "after" is set once the wipe is done and so survives.
TEST_F(PrefsTransactionTest, DeleteAllInsideRemovesWhatWasOnDiskAndKeepsWhatCameAfter) {
    ASSERT_TRUE(PlayerPrefs::Open(dataDir));
    PlayerPrefs::SetInt("old", 1);
    {
        PlayerPrefs::Transaction frame;
        PlayerPrefs::SetInt("before", 1);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("after", 2);
        EXPECT_EQ(OnDisk("old"), "1");
    }
    EXPECT_EQ(OnDisk("old"), std::nullopt);
    EXPECT_EQ(OnDisk("before"), std::nullopt);
    EXPECT_EQ(OnDisk("after"), "2");
}

TEST_F(PrefsTransactionTest, WritesBeforeTheCommitRunOnceAndJoinIt) {
    ASSERT_TRUE(PlayerPrefs::Open(dataDir));
    int runs = 0;
    {
        PlayerPrefs::Transaction frame;
        // The callback waits for the outermost end but runs while the transaction is still open,
        // so what it writes is committed together with the rest.
        PlayerPrefs::BeforeCommit([&] {
            ++runs;
            PlayerPrefs::SetString("list", "[1,2,3]");
            // One that asks for another while running still gets it before the commit.
            PlayerPrefs::BeforeCommit([&] { PlayerPrefs::SetInt("count", 3); });
        });
        { PlayerPrefs::Transaction nested; }
        EXPECT_EQ(runs, 0) << "a nested end is no commit";
        // The callback has not run yet, so its key does not exist even in memory.
        EXPECT_FALSE(PlayerPrefs::HasKey("list"));
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(OnDisk("list"), "[1,2,3]");
    EXPECT_EQ(OnDisk("count"), "3");

    PlayerPrefs::BeforeCommit([&] { PlayerPrefs::SetInt("now", 1); });
    EXPECT_EQ(OnDisk("now"), "1") << "outside a transaction it runs at once";
}

// KeepCopy works from the file, so it has to run the waiting callbacks and write the held values
// first. The copy must therefore hold gold 7 as well as trees 4, although the transaction has not
// ended.
TEST_F(PrefsTransactionTest, WhatReadsTheFileWritesTheHeldValuesFirst) {
    ASSERT_TRUE(PlayerPrefs::Open(dataDir));
    PlayerPrefs::Transaction frame;
    PlayerPrefs::SetInt("gold", 7);
    PlayerPrefs::BeforeCommit([] { PlayerPrefs::SetInt("trees", 4); });
    fs::path kept = PlayerPrefs::KeepCopy();
    ASSERT_FALSE(kept.empty());
    auto copy = PrefsDatabase::OpenMemoryCopyOf(kept);
    ASSERT_TRUE(copy);
    ASSERT_TRUE(copy->Find("gold"));
    EXPECT_EQ(copy->Find("gold")->i, 7);
    ASSERT_TRUE(copy->Find("trees"));
    EXPECT_EQ(copy->Find("trees")->i, 4);
    // This write comes after the copy and is held again. Close has to write it, because the
    // transaction object lives on until the end of the test, past the reopen.
    PlayerPrefs::SetInt("gold", 8);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dataDir));
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 8) << "closing in the middle of a transaction loses nothing";
}

TEST_F(PrefsTransactionTest, AFrameCommitsItsWritesBeforeItEnds) {
    ASSERT_TRUE(PlayerPrefs::Open(dataDir));
    auto* writer = engine::GameObject::Create("writer")->AddComponent<FrameWriter>();
    // Three frames give three updates, so the counter on disk must be 3 with no transaction left
    // open.
    StepFrames(3);
    EXPECT_TRUE(writer->held) << "the frame's writes are held";
    EXPECT_FALSE(PlayerPrefs::InTransaction());
    EXPECT_EQ(OnDisk("frames"), "3");
}

TEST_F(PrefsTransactionTest, AKillInTheMiddleKeepsEveryCommittedTransactionAndNothingOfTheOpenOne) {
    const fs::path file = File();
    // The pipe lets the child tell the parent that its second transaction is open and written to.
    // Without it the kill could come before either transaction.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(ready[0]);
        auto db = PrefsDatabase::OpenFile(file, {.backups = 0});
        // _exit leaves the child without running the destructors and test teardown it inherited
        // from the parent.
        if (!db) _exit(2);
        db->Begin();
        db->SetInt("stack", 1);
        db->SetText("drops", "[]");
        db->Commit();
        db->Begin();
        db->SetInt("stack", 2);
        db->SetText("drops", "[a]");
        char done = 1;
        if (write(ready[1], &done, 1) != 1) _exit(3);
        // Keeps the child alive, with the transaction open, until the signal arrives.
        pause();
        _exit(4);
    }
    // With the parent's write end closed, a child that exits early makes the read return 0 and the
    // assert fail, where it would otherwise wait forever.
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    close(ready[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // Proves the child died by the signal and not through an _exit, so no cleanup code could have
    // committed or rolled back.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto db = PrefsDatabase::OpenFile(file, {.backups = 0});
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->Find("stack") && db->Find("drops"));
    // Both values must come from the first transaction. A stack of 2, or 1 together with "[a]",
    // would mean part of the open one got through.
    EXPECT_EQ(db->Find("stack")->i, 1);
    EXPECT_EQ(db->Find("drops")->text, "[]");
}

}  // namespace

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <random>

#include "EngineFixture.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefsDatabase.h"

namespace {

using engine::PrefsDatabase;

// Writes "k<n>" = n and "last" = n for n = first, first + 1, ... as fast as it can, and reports
// every n whose writes have returned through the pipe. Never returns.
[[noreturn]] void Writer(const std::filesystem::path& file, int first, int reportFd) {
    auto db = PrefsDatabase::OpenFile(file, {.backups = 0});
    if (!db) _exit(2);
    for (int n = first;; ++n) {
        if (!db->SetInt("k" + std::to_string(n), n) || !db->SetInt("last", n)) _exit(3);
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
    }
}

// Reads reported numbers until the deadline (or, with no deadline, until the writer is gone).
void Drain(int fd, int& highest, std::chrono::steady_clock::time_point* deadline) {
    int buf[1024];
    while (true) {
        int timeout = -1;
        if (deadline) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                *deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return;
            timeout = static_cast<int>(left.count());
        }
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeout) <= 0) continue;
        ssize_t got = read(fd, buf, sizeof buf);
        if (got <= 0) return;
        // Whole numbers only: a kill can cut one in half, and half a report is no report.
        for (ssize_t i = 0; i + static_cast<ssize_t>(sizeof(int)) <= got; i += sizeof(int))
            highest = std::max(highest, buf[i / static_cast<ssize_t>(sizeof(int))]);
    }
}

class PrefsCrashTest : public grove::testing::EngineFixture {};

TEST_F(PrefsCrashTest, AWriterKilledAtRandomLosesNoWriteItReported) {
    constexpr int kKills = 50;
    const auto file = dataDir / "prefs.sqlite";
    std::mt19937 random(20260314);
    int next = 0, kills = 0, losses = 0;
    long long reportedTotal = 0;

    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Writer(file, next, fds[1]);
        }
        close(fds[1]);
        int highest = next - 1;
        auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 40000)(random));
        Drain(fds[0], highest, &deadline);
        kill(pid, SIGKILL);
        Drain(fds[0], highest, nullptr);
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
        ++kills;

        auto db = PrefsDatabase::OpenFile(file, {.backups = 0});
        ASSERT_TRUE(db) << "round " << round;
        ASSERT_EQ(db->QuickCheck(), "ok") << "round " << round;
        for (int n = next; n <= highest; ++n) {
            auto v = db->Get("k" + std::to_string(n));
            if (!v || v->i != n) ++losses;
        }
        // Every key of the earlier rounds is still there too: k0 ... k<highest> and "last".
        if (highest >= 0) {
            EXPECT_GE(db->Count(), highest + 2) << "round " << round;
        }
        auto last = db->Get("last");
        if (highest >= next) {
            ASSERT_TRUE(last);
            EXPECT_GE(last->i, highest) << "round " << round;
        }
        reportedTotal += highest - next + 1;
        // The next writer goes on after whatever made it to disk, reported or not.
        if (last) next = static_cast<int>(last->i) + 1;
    }
    std::cout << "[crash test] kills: " << kills << ", reported writes: " << reportedTotal
              << ", lost reported writes: " << losses << "\n";
    RecordProperty("kills", kills);
    RecordProperty("losses", losses);
    EXPECT_EQ(losses, 0);
    EXPECT_GT(reportedTotal, kKills) << "the writer must get some writes done before it is killed";
}

// A second game on the same folder must neither open the store nor, once the first is gone,
// put its own fresh values over the saved game.
TEST_F(PrefsCrashTest, AStoreThatAnotherProcessHoldsIsNeitherOpenedNorReplaced) {
    const auto file = dataDir / engine::PlayerPrefs::kFileName;
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(ready[0]);
        close(release[1]);
        auto db = PrefsDatabase::OpenFile(file, {.backups = 0});
        if (!db || !db->SetInt("gold", 7)) _exit(2);
        char c = 1;
        if (write(ready[1], &c, 1) != 1) _exit(3);
        // Holds the store until the test closes its end.
        while (read(release[0], &c, 1) > 0) {
        }
        _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1) << "the other process could not open its store";

    engine::PrefsOpenReport report;
    EXPECT_FALSE(PrefsDatabase::OpenFile(file, {.backups = 0}, &report));
    EXPECT_TRUE(report.inUse);
    EXPECT_FALSE(report.damaged);

    EXPECT_FALSE(engine::PlayerPrefs::Open(dataDir));
    EXPECT_TRUE(engine::PlayerPrefs::LastOpen().inUse);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("gold", -1), -1) << "nothing of the held store is read";
    engine::PlayerPrefs::SetInt("gold", 1);
    engine::PlayerPrefs::Save();

    close(release[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(ready[0]);
    // The other game has closed; a retry still leaves its saved game alone.
    engine::PlayerPrefs::RetryWrites();
    engine::PlayerPrefs::Close();

    auto db = PrefsDatabase::OpenFile(file, {.backups = 0});
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->Get("gold"));
    EXPECT_EQ(db->Get("gold")->i, 7);
}

}  // namespace

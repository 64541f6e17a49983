/*
 * Each test drives the static calls of Archives against a real preference store in the fixture's
 * dataDir and then looks at the outcome from another side. A change stores its value under a key
 * made from the family and item, runs the registered listeners, and can add one line to the
 * analytics file. The tests check all three: the raw keys through PlayerPrefs, the listeners
 * through calls or a counter, and the events through AnalyticsLines. The last case writes bad
 * numbers straight into the store and reads them back through the game's own getters.
 */
#include <functional>
#include <limits>
#include <stdexcept>

#include "AnalyticsLines.h"
#include "EngineFixture.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefsDatabase.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/save/Archives.h"
#include "game/save/MoneyManager.h"

namespace {

using grove::ActionType;
using grove::Archives;
using grove::ArchivesType;
using grove::testing::AnalyticsLines;

class ArchivesTest : public grove::testing::EngineFixture {
  protected:
    // The base set-up runs before dataDir is used here. The store has to be open before a test
    // body starts, because the tests call Archives at once and open nothing themselves.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::DataFolder::Set(dataDir);
        engine::PlayerPrefs::Open(dataDir);
    }
    // Listeners append to this as they run. Tests compare the whole vector, so a wrong order, a
    // missing call and an extra call all fail.
    std::vector<std::string> calls;
};

TEST_F(ArchivesTest, KeysAreBuiltFromTheFamilyNameTheItemAndTheAction) {
    // The value keys are the family, a dash and the item, or the family alone when no item is
    // given. These two adds also make the item owned, which UseArchiveItem needs in order to
    // succeed.
    Archives::AddArchiveCount(ArchivesType::PropCount, "branch3", 2, "null");
    Archives::AddArchiveCount(ArchivesType::PlayerExp, 5, "null");
    Archives::UseArchiveItem(ArchivesType::PropCount, "branch3");
    Archives::UseArchiveItem(ArchivesType::PropCount, ActionType::Useing, "branch3");
    Archives::SignArchive(ArchivesType::SignIn, ActionType::Finished, 4);
    Archives::SignArchive(ArchivesType::SignIn, ActionType::Unfinished, "day");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PropCount-branch3"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerExp"), 5);
    EXPECT_EQ(engine::PlayerPrefs::GetString("Use-PropCount"), "branch3");
    // A use key joins the action to the family without a dash, while a sign key puts a dash before
    // the action. Saved games depend on these exact spellings, so changing one would orphan the
    // values stored under it.
    EXPECT_EQ(engine::PlayerPrefs::GetString("Use-PropCountUseing"), "branch3");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Sign-SignIn-Finished"), 4);
    EXPECT_EQ(Archives::GetSignArchive(ArchivesType::SignIn, ActionType::Unfinished, "x"), "day");
    Archives::CancelUseArchiveItem(ArchivesType::PropCount, ActionType::Useing);
    EXPECT_EQ(Archives::GetUseingArchiveItem(ArchivesType::PropCount, ActionType::Useing, "x"), "");
}

// The prefix "PropCount-" has 10 characters, so items of 53, 54 and 55 give keys of 63, 64 and 65.
// A length of 300 is far past that limit.
TEST_F(ArchivesTest, ReadsFindTheKeysThatWritesMadeWhateverTheirLength) {
    // "PropCount-" and the item: around the length that still fits the reads' own buffer.
    for (size_t length : {0, 1, 53, 54, 55, 300}) {
        std::string item(length, 'x');
        // A different last character means that a key cut short at the end would no longer equal
        // the full one. The check on length is needed because back() on an empty string is
        // undefined.
        if (length > 0) item.back() = 'y';
        Archives::AddArchiveCount(ArchivesType::PropCount, item, 3, "null");
        // The default of 0 differs from the stored 3, so a read that built another key than the
        // write would show up here.
        EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::PropCount, item, 0), 3) << length;
        EXPECT_TRUE(Archives::IsHaveArchive(ArchivesType::PropCount, item)) << length;
        Archives::DeleteArchive(ArchivesType::PropCount, item);
    }
    Archives::AddArchiveCount(ArchivesType::PlayerExp, 5, "null");
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::PlayerExp, 0), 5);
}

// A read of a missing key is also a write: the default passed in becomes the stored value, and
// later reads find it.
TEST_F(ArchivesTest, ReadsWriteTheirDefaultBack) {
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::BranchLevel, "branch3", 1), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BranchLevel-branch3"), 1);
    EXPECT_FALSE(Archives::IsHaveArchive(ArchivesType::Draw, "Weapon"));
    // Even the ownership question that answered false leaves a key behind. The presence of a key
    // is therefore no proof that an item is owned; its value decides.
    EXPECT_TRUE(grove::GamePlayerPrefs::HasKey("Draw-Weapon"));
}

TEST_F(ArchivesTest, TheFamilysListenersRunBeforeTheItemsAndSeeTheNewCount) {
    // The item's listener is registered before the family's, so the expected order "family", "item
    // 3" cannot come from the order of registration. The 3 shows that the new count is readable
    // before listeners run.
    Archives::AddCallback(ArchivesType::PropCount, "branch3", [&] {
        calls.push_back("item " +
                        std::to_string(Archives::GetArchiveCount(ArchivesType::PropCount, "branch3", 0)));
    });
    Archives::AddCallback(ArchivesType::PropCount, [&] { calls.push_back("family"); });
    Archives::AddCallback(ArchivesType::PropCount, "branch4", [&] { calls.push_back("other item"); });
    EXPECT_EQ(Archives::AddArchiveCount(ArchivesType::PropCount, "branch3", 3, "null"), 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"family", "item 3"}));
}

TEST_F(ArchivesTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    Archives::AddCallback(ArchivesType::Guide, [&] { calls.push_back("first"); });
    Archives::AddCallback(ArchivesType::Guide, [] { throw std::runtime_error("boom"); });
    // An int is not a std::exception, so a handler for that type alone would let this one escape
    // and stop the listeners after it.
    Archives::AddCallback(ArchivesType::Guide, [] { throw 5; });
    Archives::AddCallback(ArchivesType::Guide, [&] { calls.push_back("last"); });
    Archives::AddArchiveCount(ArchivesType::Guide, 1, "null");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
    // One log entry for each of the two throwing listeners. The count itself stays changed, as the
    // next check shows.
    EXPECT_EQ(log.Count("回调异常key:Guide"), 2);
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::Guide, 0), 1);
}

TEST_F(ArchivesTest, ListenersMayChangeTheRegistryWhileItRuns) {
    engine::ListenerKey self;
    // The lambda captures self by reference because the key is assigned only after AddCallback has
    // returned. It is read later, when DoCallback runs the listener.
    self = Archives::AddCallback(ArchivesType::Gain, [&] {
        calls.push_back("once");
        Archives::RemoveCallback(ArchivesType::Gain, self);
        Archives::AddCallback(ArchivesType::Gain, [&] { calls.push_back("added"); });
    });
    Archives::DoCallback(ArchivesType::Gain);
    EXPECT_EQ(calls, (std::vector<std::string>{"once"}))
        << "a listener added meanwhile waits for the next run";
    // The second run proves both edits made during the first: "once" is not repeated, so the
    // removal held, and "added" now runs.
    Archives::DoCallback(ArchivesType::Gain);
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "added"}));
}

// A listener made of an object and a method can be named again later with ListenerKey::Of. The
// lambda in the test above had to keep the key that AddCallback returned.
struct Counter {
    int n = 0;
    void Bump() { ++n; }
};

TEST_F(ArchivesTest, AListenerAddedTwiceRunsTwiceAndRemovingTheLastOneDropsTheEntry) {
    Counter c;
    Archives::AddCallback(ArchivesType::Slider, "TaskDailies", {&c, &Counter::Bump});
    Archives::AddCallback(ArchivesType::Slider, "TaskDailies", {&c, &Counter::Bump});
    Archives::DoCallback(ArchivesType::Slider, "TaskDailies");
    EXPECT_EQ(c.n, 2);
    auto key = engine::ListenerKey::Of(&c, &Counter::Bump);
    // One removal takes away one of the two equal entries, so the key still has a listener. Only
    // the second removal empties it and makes HasCallback false.
    Archives::RemoveCallback(ArchivesType::Slider, "TaskDailies", key);
    EXPECT_TRUE(Archives::HasCallback("Slider-TaskDailies"));
    Archives::RemoveCallback(ArchivesType::Slider, "TaskDailies", key);
    EXPECT_FALSE(Archives::HasCallback("Slider-TaskDailies"));
    // Running a key that has no listeners left is allowed and does nothing, so n stays at 2.
    Archives::DoCallback(ArchivesType::Slider, "TaskDailies");
    EXPECT_EQ(c.n, 2);
}

// The second AddArchive finds the item already owned. It leaves the value at 1 instead of raising
// it to 2, runs no listener and reports no event.
TEST_F(ArchivesTest, AddArchiveUnlocksOnceWithOneCallbackAndOneEvent) {
    int called = 0;
    Archives::AddCallback(ArchivesType::Draw, "Weapon", [&] { ++called; });
    Archives::AddArchive(ArchivesType::Draw, "Weapon", "null");
    Archives::AddArchive(ArchivesType::Draw, "Weapon", "null");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Draw-Weapon"), 1);
    EXPECT_EQ(called, 1);
    auto lines = AnalyticsLines(dataDir);
    // ASSERT ends the test here if the count is wrong, since lines[0] is indexed next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "Draw");
    EXPECT_EQ(lines[0]["parameters"],
              (nlohmann::json{{"key", "Weapon"}, {"from", "null"}, {"action", "unlock"}}));
}

TEST_F(ArchivesTest, EachChangeReportsItsEvent) {
    Archives::AddArchiveCount(ArchivesType::PropCount, "branch3", 5, "null");
    Archives::AddArchiveCount(ArchivesType::PlayerLevel, 1, "null");
    // The item goes from 5 to 3 here, and the next call spends the remaining 3.
    Archives::ExpendArchiveItem(ArchivesType::PropCount, "branch3", 2, "null");
    Archives::ExpendAllArchiveItem(ArchivesType::PropCount, "branch3", "null");
    // Nothing was added to Guide in this test, yet spending all of it still reports an event. This
    // overload takes no source, so its parameters hold no "from".
    Archives::ExpendAllArchiveItem(ArchivesType::Guide);
    auto lines = AnalyticsLines(dataDir);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["parameters"], (nlohmann::json{{"key", "branch3"}, {"from", "null"}, {"count", 5}}));
    EXPECT_EQ(lines[1]["event"], "PlayerLevel");
    // Without an item, the family name itself is reported as the key.
    EXPECT_EQ(lines[1]["parameters"],
              (nlohmann::json{{"key", "PlayerLevel"}, {"from", "null"}, {"count", 1}}));
    EXPECT_EQ(lines[2]["parameters"]["action"], "消耗使用");
    EXPECT_EQ(lines[3]["parameters"]["action"], "完全消耗");
    EXPECT_EQ(lines[4]["parameters"], (nlohmann::json{{"key", "Guide"}, {"action", "完全消耗"}}));
    // The default of -1 tells a stored 0 apart from a missing key, which would have come back as
    // -1.
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::PropCount, "branch3", -1), 0);
}

TEST_F(ArchivesTest, SpendingMoreThanThereIsChangesNothing) {
    Archives::AddArchiveCount(ArchivesType::PropCount, "branch1", 2, "null");
    int called = 0;
    // Registered after the first add, so called counts the spending alone.
    Archives::AddCallback(ArchivesType::PropCount, [&] { ++called; });
    // Spending is all or nothing: 3 out of 2 takes nothing and runs no listener. Spending exactly
    // 2 out of 2 succeeds and leaves 0.
    Archives::ExpendArchiveItem(ArchivesType::PropCount, "branch1", 3, "null");
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::PropCount, "branch1", 0), 2);
    EXPECT_EQ(called, 0);
    Archives::ExpendArchiveItem(ArchivesType::PropCount, "branch1", 2, "null");
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::PropCount, "branch1", 0), 0);
    EXPECT_EQ(called, 1);
}

TEST_F(ArchivesTest, UsingAnItemNotOwnedFailsAndLeavesTheUseKeyAlone) {
    EXPECT_FALSE(Archives::UseArchiveItem(ArchivesType::Equip, "hat"));
    // Asked with HasKey because a read through Archives may store its default and so create the
    // very key being looked for.
    EXPECT_FALSE(grove::GamePlayerPrefs::HasKey("Use-Equip"));
    Archives::AddArchive(ArchivesType::Equip, "hat", "null");
    EXPECT_TRUE(Archives::UseArchiveItem(ArchivesType::Equip, "hat"));
    EXPECT_EQ(Archives::GetUseingArchiveItem(ArchivesType::Equip, ""), "hat");
}

TEST_F(ArchivesTest, CountsStopAtTheEndsOfTheirRange) {
    Archives::AddArchiveCount(ArchivesType::PlayerExp, 2147483000, "null");
    // 2147483000 + 1000 would be 2147484000, which is 353 above the largest int. The sum stops at
    // 2147483647 instead of wrapping to a negative count.
    EXPECT_EQ(Archives::AddArchiveCount(ArchivesType::PlayerExp, 1000, "null"), 2147483647);
}

TEST_F(ArchivesTest, EveryChangeIsOnDiskAtOnce) {
    Archives::AddArchiveCount(ArchivesType::PropCount, "branch2", 7, "null");
    // A second connection, as after a crash, sees it without any close.
    auto other = engine::PrefsDatabase::OpenFile(dataDir / "prefs.sqlite", {.backups = 0});
    ASSERT_TRUE(other);
    EXPECT_EQ(other->Get("PropCount-branch2")->i, 7);
}

}  // namespace

namespace {

// Counts and levels stored out of range (a broken file, a hand-edited save) are read through
// their range: no negative count, no level below 1.
TEST_F(ArchivesTest, StoredCountsAndLevelsOutsideTheirRangeAreReadThroughIt) {
    struct Case {
        const char* key;
        int stored;
        // A function rather than a value, so the read happens after the loop has stored the bad
        // number and not while the table is built.
        std::function<int()> read;
        int expected;
    };
    // Levels have a floor of 1 and counts a floor of 0. The row that adds 1 to a stored -5 expects
    // 1 and not -4, so the old value is brought into range before the sum is made.
    const Case cases[] = {
        {"PlayerLevel", -1, [] { return Archives::GetArchiveCount(ArchivesType::PlayerLevel, 1); }, 1},
        {"PlayerLevel", std::numeric_limits<int>::min(),
         [] { return Archives::GetArchiveCount(ArchivesType::PlayerLevel, 1); }, 1},
        {"PlayerExp", -5, [] { return Archives::GetArchiveCount(ArchivesType::PlayerExp, 0); }, 0},
        {"BranchLevel-branch3", -3,
         [] { return Archives::GetArchiveCount(ArchivesType::BranchLevel, "branch3", 1); }, 1},
        {"Gain-Speed", -10, [] { return Archives::GetArchiveCount(ArchivesType::Gain, "Speed", 0); }, 0},
        {"Guide", -2, [] { return Archives::GetArchiveCount(ArchivesType::Guide, 0); }, 0},
        {"PlayerExp", -5, [] { return Archives::AddArchiveCount(ArchivesType::PlayerExp, 1, "null"); }, 1},
        {"Currency_Diamond", -50,
         [] { return grove::MoneyManager::Instance()->GetMoney(grove::MoneyType::Diamond).i_Count; }, 0},
    };
    for (const Case& c : cases) {
        // Written through PlayerPrefs, past the range checks of Archives, as a damaged file would
        // supply it.
        engine::PlayerPrefs::SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected) << c.key << " = " << c.stored;
    }
    // The warning carries the key and the raw number, so the log still tells what the save held.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"PlayerLevel\" holds -1"));
}

}  // namespace

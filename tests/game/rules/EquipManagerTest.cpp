/*
 * Exercises the equipment inventory from adding and wearing to upgrading, merging and salvaging,
 * and checks that results survive a restart. Tests act through the shared EquipManager, then
 * compare its memory with what the store returns after Reload. The later tests examine
 * interruption: StoreMoment replays saved states taken at notifications inside a merge, and
 * EquipKillTest forks a child that exits in the middle of an upgrade or salvage. In both, the save
 * must show the whole operation or nothing of it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

#include "EquipFixture.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/SKUtilsStore.h"
#include "game/rules/TaskProgress.h"
#include "game/save/Archives.h"
#include "game/save/LargeNumberController.h"

namespace grove {
namespace {

class EquipManagerTest : public testing::EquipFixture {
  protected:
    static void SetGold(int gold) {
        LargeNumberController::PlayerPrefsSet(
            LargeNumberController::ToScientificCountForTemp(std::to_string(gold)), "Gold");
    }
    static std::string Gold() {
        return LargeNumberController::ToText(LargeNumberController::PlayerPrefsGet("Gold"));
    }
    static int Draws(EquipType type) { return EquipManager::GetDrawingCount(type); }
    // Reads the saved list directly, so it shows what was written and not what the manager holds
    // in memory.
    static std::vector<double> StoredWorn() {
        return SKUtils::JsonLoadList<double>(EquipManager::str_UseingEquipList);
    }
};

// What the store holds at one moment: a process killed then would restart from exactly this,
// because every write is committed as it is made.
struct StoreMoment {
    std::string equipList, worn;
    double idMax = 0;
    int hatDraws = 0;
    Scientific gold;

    static StoreMoment Take() {
        return {GamePlayerPrefs::GetString(EquipManager::str_EquipList),
                GamePlayerPrefs::GetString(EquipManager::str_UseingEquipList),
                GamePlayerPrefs::GetDouble(EquipManager::str_InstanceIDMax, 0),
                Archives::GetArchiveCount(ArchivesType::Draw, "Hat", 0),
                LargeNumberController::PlayerPrefsGet("Gold")};
    }
    // Puts the store back to this moment and restarts the inventory from it.
    void RestartHere() const {
        GamePlayerPrefs::SetString(EquipManager::str_EquipList, equipList);
        GamePlayerPrefs::SetString(EquipManager::str_UseingEquipList, worn);
        GamePlayerPrefs::SetDouble(EquipManager::str_InstanceIDMax, idMax);
        // The count is written to its key as an absolute number; adding through Archives would
        // depend on what is stored now.
        GamePlayerPrefs::SetInt(Archives::Key(ArchivesType::Draw, "Hat"), hatDraws);
        LargeNumberController::PlayerPrefsSet(gold, "Gold");
        EquipManager::Instance()->Load();
    }
};

TEST_F(EquipManagerTest, AFreshGameHasNothingAndTheFirstItemGetsIdOne) {
    EXPECT_TRUE(Equip().GetEquipAll().empty());
    EXPECT_EQ(Equip().GetEquipMaxLevelByType(EquipType::Hat), 0);
    auto hat = Add("Hat_0");
    ASSERT_TRUE(hat);
    EXPECT_EQ(hat->instanceID, 1);
    // The counter is saved along with the first item, which lets the third item below get id 3
    // after a restart.
    EXPECT_EQ(GamePlayerPrefs::GetDouble(EquipManager::str_InstanceIDMax, 0), 1);
    EXPECT_EQ(Add("Hat_0")->instanceID, 2);
    Reload();
    ASSERT_EQ(Equip().GetEquipAll().size(), 2u);
    EXPECT_EQ(Add("Weapon_0")->instanceID, 3) << "ids are never reused across restarts";
}

TEST_F(EquipManagerTest, AddingRefusesWhatTheTablesDoNotHold) {
    EXPECT_FALSE(Equip().AddEquip(nullptr, 1, 0, 1));
    // The level cap depends on quality: quality 0 allows levels 1 to 10. Quality indexes five
    // coefficients, so 0 to 4 is valid. A refused add returns an empty item and leaves the list as
    // it was.
    EXPECT_FALSE(Add("Hat_0", 11, 0)) << "above the cap of quality 0";
    EXPECT_FALSE(Add("Hat_0", 0, 0));
    EXPECT_FALSE(Add("Hat_0", 1, 5)) << "no sixth quality coefficient";
    EXPECT_FALSE(Add("Hat_0", 1, -1));
    EXPECT_TRUE(Equip().GetEquipAll().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "EquipManager"));
}

TEST_F(EquipManagerTest, WearingSwapsWithinAKindAndTakingOffEmptiesTheSlot) {
    auto a = Add("Hat_0"), b = Add("Hat_1"), w = Add("Weapon_0");
    std::vector<CallBackType> hatEvents;
    // The listener is bound to hats, so wearing the weapon below must not reach it. Swapping a for
    // b sends one Use and no separate event for taking a off, hence two events in total.
    EquipManager::AddCallback(EquipType::Hat, [&](CallBackType t) { hatEvents.push_back(t); });
    Equip().UseEquipItem(a);
    Equip().UseEquipItem(w);
    Equip().UseEquipItem(b);
    EquipManager::Item worn;
    ASSERT_TRUE(Equip().GetUseingEquipItem(EquipType::Hat, worn));
    EXPECT_EQ(worn, b);
    EXPECT_EQ(Equip().UseingCount(), 2);
    EXPECT_EQ(StoredWorn(), (std::vector<double>{b->instanceID, w->instanceID}))
        << "in the order of the kinds";
    EXPECT_EQ(hatEvents, (std::vector<CallBackType>{CallBackType::Use, CallBackType::Use}));

    Reload();
    double id = 0;
    ASSERT_TRUE(Equip().GetUseingEquipItem(EquipType::Hat, id));
    EXPECT_EQ(id, b->instanceID);

    Equip().CancelUseEquipItem(EquipType::Hat);
    Equip().CancelUseEquipItem(EquipType::Weapon);
    EXPECT_FALSE(Equip().GetUseingEquipItem(EquipType::Hat, id));
    // An empty slot returns false and overwrites the id with -1, so the old id cannot be mistaken
    // for a worn item.
    EXPECT_EQ(id, -1);
    EXPECT_TRUE(StoredWorn().empty());
}

TEST_F(EquipManagerTest, RemovingAWornItemClearsItsSlot) {
    auto a = Add("Hat_0");
    Equip().UseEquipItem(a);
    Equip().RemoveEquip(a->instanceID);
    EquipManager::Item worn;
    EXPECT_FALSE(Equip().GetUseingEquipItem(EquipType::Hat, worn));
    EXPECT_TRUE(StoredWorn().empty());
    Equip().RemoveEquip(99);
    EXPECT_TRUE(Equip().GetEquipAll().empty());
}

TEST_F(EquipManagerTest, OneLevelCostsItsPriceAndTheCapHolds) {
    auto hat = Add("Hat_0", 3);
    SetGold(299);
    // The step from level 3 costs 100 * 3 gold and 2 * 3 blueprints. The supply covers one step
    // exactly, so success after the refusal also proves that the failed try took no blueprints.
    EquipManager::AddDrawing(EquipType::Hat, 6);
    EXPECT_FALSE(Equip().UpgradeEquip(hat->instanceID)) << "300 gold needed";
    SetGold(300);
    ASSERT_TRUE(Equip().UpgradeEquip(hat->instanceID));
    EXPECT_EQ(hat->level, 4);
    EXPECT_EQ(Gold(), "0");
    EXPECT_EQ(Draws(EquipType::Hat), 0);

    auto top = Add("Hat_0", 10);
    SetGold(100000);
    EquipManager::AddDrawing(EquipType::Hat, 100);
    EXPECT_FALSE(Equip().UpgradeEquip(top->instanceID)) << "quality 0 stops at level 10";
    EXPECT_EQ(top->level, 10);
}

TEST_F(EquipManagerTest, TheEquipmentAchievementsMeasureTheBestLevelOfEachKind) {
    int achievementPages = 0;
    TaskProgress::ED_OnProgressChange().Add([&](TaskPageType page) {
        if (page == TaskPageType::TaskAchievements) ++achievementPages;
    });
    auto level = [](TaskAchievementsType series) {
        int progress = -1;
        TaskProgress::GetTaskProgress(series, progress);
        return progress;
    };
    auto hat = Add("Hat_0", 3);
    Add("Hat_1", 2);
    Add("Weapon_0", 5);
    EXPECT_EQ(level(TaskAchievementsType::UpgradeHatToLevel), 3);
    EXPECT_EQ(level(TaskAchievementsType::UpgradeEquipToLevel), 5) << "the weapon series";
    EXPECT_EQ(level(TaskAchievementsType::UpgradeShoeToLevel), 0) << "no shoe owned";

    SetGold(300);
    EquipManager::AddDrawing(EquipType::Hat, 6);
    // Adding items may already have notified the page, so the upgrade is measured against the
    // count at this point.
    int before = achievementPages;
    ASSERT_TRUE(Equip().UpgradeEquip(hat->instanceID));
    EXPECT_EQ(level(TaskAchievementsType::UpgradeHatToLevel), 4);
    EXPECT_GT(achievementPages, before) << "the page is told, so its dot can show";
}

TEST_F(EquipManagerTest, UpgradeToTheAffordableMaximum) {
    auto hat = Add("Hat_0", 3);
    // The first step takes 300 of the 350 gold and all 6 blueprints. The next would need 8
    // blueprints as well as 400 gold, so the upgrade stops there and still returns true for the
    // one level gained.
    SetGold(350);
    EquipManager::AddDrawing(EquipType::Hat, 6);
    ASSERT_TRUE(Equip().UpgradeEquipToMax(hat->instanceID));
    EXPECT_EQ(hat->level, 4) << "the level-4 step would need 400 more gold";
    EXPECT_EQ(Gold(), "50");
    EXPECT_EQ(Draws(EquipType::Hat), 0);

    SetGold(100000);
    // Levels 4 to 9 cost 100 * (4 + 5 + 6 + 7 + 8 + 9) = 3900 gold and 78 blueprints, so this
    // supply leaves the cap as the limit.
    EquipManager::AddDrawing(EquipType::Hat, 1000);
    ASSERT_TRUE(Equip().UpgradeEquipToMax(hat->instanceID));
    EXPECT_EQ(hat->level, 10) << "stops at the cap";
    Reload();
    EXPECT_EQ(Equip().GetEquipMaxLevelByType(EquipType::Hat), 10);
}

TEST_F(EquipManagerTest, MergingThreeMakesOneOfTheNextQuality) {
    // The lead item has the lowest level, so the result shows two separate rules: the template
    // comes from the first argument, the level from the highest of the three.
    auto a = Add("Hat_1", 4, 1), b = Add("Hat_0", 9, 1), c = Add("Hat_0", 6, 1);
    double result = Equip().MergeNextQuality(a->instanceID, b->instanceID, c->instanceID);
    ASSERT_NE(result, 0);
    ASSERT_EQ(Equip().GetEquipAll().size(), 1u);
    const auto& merged = Equip().GetEquipAll()[0];
    EXPECT_EQ(merged->key, "Hat_1") << "the lead item's template";
    EXPECT_EQ(merged->level, 9);
    EXPECT_EQ(merged->quality, 2);
    EquipManager::Item worn;
    EXPECT_FALSE(Equip().GetUseingEquipItem(EquipType::Hat, worn)) << "not worn automatically";
    Reload();
    EXPECT_EQ(Equip().GetEquipAll().size(), 1u);
}

TEST_F(EquipManagerTest, MergingTheWornItemKeepsItWornAtItsLevel) {
    // The worn hat is neither first nor highest. It still decides the id, template and level, so
    // the result stays at level 3 although 5 and 7 were merged in.
    auto a = Add("Hat_0", 5), worn = Add("Hat_1", 3), c = Add("Hat_0", 7);
    Equip().UseEquipItem(worn);
    ASSERT_EQ(Equip().MergeNextQuality(a->instanceID, worn->instanceID, c->instanceID), worn->instanceID);
    ASSERT_EQ(Equip().GetEquipAll().size(), 1u);
    EquipManager::Item now;
    ASSERT_TRUE(Equip().GetUseingEquipItem(EquipType::Hat, now));
    EXPECT_EQ(now, worn);
    EXPECT_EQ(now->key, "Hat_1");
    EXPECT_EQ(now->level, 3);
    EXPECT_EQ(now->quality, 1);
}

TEST_F(EquipManagerTest, MergesThatMustNotHappenAreRefused) {
    struct Case {
        const char* what;
        std::function<double()> merge;
    };
    auto h0 = Add("Hat_0"), h1 = Add("Hat_0"), h2 = Add("Hat_0");
    auto other = Add("Weapon_0"), better = Add("Hat_0", 1, 1);
    auto t0 = Add("Hat_0", 1, 4), t1 = Add("Hat_0", 1, 4), t2 = Add("Hat_0", 1, 4);
    const size_t before = Equip().GetEquipAll().size();
    std::vector<Case> cases = {
        {"the same item twice",
         [&] { return Equip().MergeNextQuality(h0->instanceID, h0->instanceID, h1->instanceID); }},
        {"another kind",
         [&] { return Equip().MergeNextQuality(h0->instanceID, h1->instanceID, other->instanceID); }},
        {"another quality",
         [&] { return Equip().MergeNextQuality(h0->instanceID, h1->instanceID, better->instanceID); }},
        {"an unknown id", [&] { return Equip().MergeNextQuality(h0->instanceID, h1->instanceID, 999); }},
        {"the top quality",
         [&] { return Equip().MergeNextQuality(t0->instanceID, t1->instanceID, t2->instanceID); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.merge(), 0) << c.what;
        EXPECT_EQ(Equip().GetEquipAll().size(), before) << c.what;
    }
    EXPECT_EQ(t0->quality, 4);
    EXPECT_NE(Equip().MergeNextQuality(h0->instanceID, h1->instanceID, h2->instanceID), 0)
        << "three equal hats do";
}

TEST_F(EquipManagerTest, SalvageRefundsTheLevelsAndKeepsTheItem) {
    // Salvage returns what levels 1 to 4 cost: 100 + 200 + 300 + 400 = 1000 gold and 2 + 4 + 6 + 8
    // = 20 blueprints. Level goes back to 1 while quality stays, and a second salvage succeeds but
    // adds nothing.
    auto hat = Add("Hat_0", 5, 1);
    ASSERT_TRUE(Equip().SalvageEquip(hat->instanceID));
    EXPECT_EQ(Gold(), LargeNumberController::ToText(1000));
    EXPECT_EQ(Draws(EquipType::Hat), 20);
    EXPECT_EQ(hat->level, 1);
    EXPECT_EQ(hat->quality, 1);
    EXPECT_TRUE(Equip().SalvageEquip(hat->instanceID)) << "a level-1 item salvages for nothing";
    EXPECT_EQ(Draws(EquipType::Hat), 20);
}

TEST_F(EquipManagerTest, BlueprintsNeverGoBelowZero) {
    EquipManager::AddDrawing(EquipType::Shoe, 3);
    // A withdrawal is all or nothing: asking for 4 with 3 in stock takes none.
    EXPECT_FALSE(EquipManager::UseDrawing(EquipType::Shoe, 4));
    EXPECT_EQ(Draws(EquipType::Shoe), 3);
    EXPECT_TRUE(EquipManager::UseDrawing(EquipType::Shoe, 3));
    EXPECT_EQ(Draws(EquipType::Shoe), 0);
    EquipManager::AddDrawing(EquipType::None, 3);
    EXPECT_EQ(Draws(EquipType::None), 0);
}

TEST_F(EquipManagerTest, AThrowingCallbackIsDroppedAndTheNextStillRuns) {
    int later = 0;
    EquipManager::AddCallback([](CallBackType) { throw std::runtime_error("broken"); });
    EquipManager::AddCallback([&](CallBackType) { ++later; });
    Add("Hat_0");
    Add("Hat_0");
    // Both additions reach the second listener, the first of them although the listener before it
    // threw in the same round.
    EXPECT_EQ(later, 2);
    EXPECT_EQ(log.Count("回调报错："), 1) << "dropped after the first failure";
}

TEST_F(EquipManagerTest, ACallbackWhoseOwnerIsGoneIsNotCalled) {
    int calls = 0;
    engine::GameObject* owner = engine::GameObject::Create("owner");
    // The second argument ties the listener to its owner's life: the add before the destruction is
    // counted, the one after it is not.
    EquipManager::AddCallback([&](CallBackType) { ++calls; }, owner);
    Add("Hat_0");
    engine::World::DestroyImmediate(owner);
    Add("Hat_0");
    EXPECT_EQ(calls, 1);
}

TEST_F(EquipManagerTest, AStoredListWithBadItemsKeepsTheGoodOnes) {
    // Of the seven entries, ids 4 and 9 survive. Id 5 has no template, 6 has quality 7 outside 0
    // to 4, 7 exceeds the level cap of 10, the second 4 is a duplicate and the string is no
    // object. Entry 9 lacks stage and count, which does not disqualify it.
    GamePlayerPrefs::SetString(
        EquipManager::str_EquipList,
        R"({"List": [{"key": "Hat_0", "instanceID": 4, "level": 2, "quality": 0, "stage": 0, "count": 1},
                     {"key": "Crown_9", "instanceID": 5, "level": 1, "quality": 0, "stage": 0, "count": 1},
                     {"key": "Hat_0", "instanceID": 6, "level": 1, "quality": 7, "stage": 0, "count": 1},
                     {"key": "Hat_0", "instanceID": 7, "level": 15, "quality": 0, "stage": 0, "count": 1},
                     {"key": "Hat_0", "instanceID": 4, "level": 3, "quality": 0, "stage": 0, "count": 1},
                     {"key": "Hat_0", "instanceID": 9, "level": 1, "quality": 0},
                     "nonsense"]})");
    GamePlayerPrefs::SetString(EquipManager::str_UseingEquipList, R"({"List": [5, 9, 4]})");
    Reload();
    ASSERT_EQ(Equip().GetEquipAll().size(), 2u);
    EXPECT_EQ(Equip().GetEquipAll()[0]->instanceID, 4);
    EXPECT_EQ(Equip().GetEquipAll()[0]->level, 2) << "the first of a repeated id wins";
    EXPECT_EQ(Equip().GetEquipAll()[1]->instanceID, 9);
    double worn = 0;
    ASSERT_TRUE(Equip().GetUseingEquipItem(EquipType::Hat, worn));
    EXPECT_EQ(worn, 9) << "an id without an item is dropped; a second id of a filled kind ignored";
    // This test stores no id counter, so the 10 comes from the highest id in the list, 9, plus
    // one.
    EXPECT_EQ(Add("Hat_0")->instanceID, 10) << "no id of the save is handed out again";
    EXPECT_TRUE(log.Contains("Crown_9"));
}

TEST_F(EquipManagerTest, TheScreenUnlocksAtTheFirstLevelThatPaysAnItem) {
    SetTable("PlayerLevelTemplate", {{"1", "1", "6", "3", "1.6", "200", "", "", "0", "1", "0", "0"},
                                     {"2", "2", "7", "5", "1.8", "270", "", "", "0", "1", "0", "0"},
                                     {"3", "3", "8", "5", "2.0", "360", "", "Hat_0", "0", "1", "0", "0"},
                                     {"4", "4", "8", "5", "2.0", "360", "", "Hat_1", "0", "1", "0", "0"}});
    EXPECT_EQ(EquipManager::UnlockLevel(), 3);
}

TEST_F(EquipManagerTest, WithoutItemRewardsTheScreenIsOpenFromTheStart) {
    // With no level paying an item, the answer falls back to level 1.
    EXPECT_EQ(EquipManager::UnlockLevel(), 1);
}

// ---- a stop of the process between two writes

TEST_F(EquipManagerTest, AStopBetweenTheIdAndTheItemLosesOnlyAnId) {
    Add("Hat_0");
    StoreMoment before = StoreMoment::Take();
    // The id counter is written first; a stop before the list is written leaves it one ahead.
    before.idMax += 1;
    before.RestartHere();
    EXPECT_EQ(Equip().GetEquipAll().size(), 1u);
    // The counter went from 1 to 2 without an item, so the next id is 3 and id 2 stays unused; ids
    // may have gaps but no repeats.
    EXPECT_EQ(Add("Hat_0")->instanceID, 3);
    EXPECT_EQ(Equip().GetEquipAll().size(), 2u);
}

TEST_F(EquipManagerTest, AStopInsideAMergeLeavesTheThreeOrTheOne) {
    auto a = Add("Hat_0", 2), b = Add("Hat_0", 3), c = Add("Hat_0", 4);
    // The first moment is taken by hand, so the state before the merge is checked as well as those
    // seen at notifications.
    std::vector<StoreMoment> moments = {StoreMoment::Take()};
    EquipManager::AddCallback([&](CallBackType) { moments.push_back(StoreMoment::Take()); });
    ASSERT_NE(Equip().MergeNextQuality(a->instanceID, b->instanceID, c->instanceID), 0);
    for (const StoreMoment& m : moments) {
        m.RestartHere();
        size_t n = Equip().GetEquipAll().size();
        // Two items would mean that ingredients were lost without a result, and four that the
        // result was added without removing them.
        EXPECT_TRUE(n == 3 || n == 1) << n << " items";
        if (n == 1) {
            EXPECT_EQ(Equip().GetEquipAll()[0]->quality, 1);
        }
    }
}

// A child process upgrades or salvages a level-5 hat and is killed at its n-th store
// notification (0: after the call returns); the parent then reads the save.
class EquipKillTest : public EquipManagerTest, public ::testing::WithParamInterface<int> {
  protected:
    void RunInChild(const std::function<void()>& action) {
        Add("Hat_0", 5);
        SetGold(5000);
        EquipManager::AddDrawing(EquipType::Hat, 40);
        before = {Gold(), Draws(EquipType::Hat), 5};
        // The store's worker thread would not survive the fork.
        engine::PlayerPrefs::Close();
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            engine::PlayerPrefs::Open(dataDir);
            Reload();
            int seen = 0;
            auto notified = [&] {
                // The count starts at 1, so a parameter of 0 never matches and the action runs to
                // its end. _exit skips destructors and exit handlers, so the child gets no orderly
                // shutdown.
                if (++seen == GetParam()) _exit(0);
            };
            // Blueprint changes and equipment changes share one counter, so a stop can fall on
            // either kind of notification.
            Archives::AddCallback(ArchivesType::Draw, Listener(notified));
            EquipManager::AddCallback([&](CallBackType) { notified(); });
            action();
            // Without this exit the child would return into the test runner and go on with the
            // remaining tests.
            _exit(0);
        }
        int status = 0;
        // The parent waits for the child to end before it reopens the store, so the two do not
        // have the same data folder open together.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        engine::PlayerPrefs::Open(dataDir);
        Reload();
        after = {Gold(), Draws(EquipType::Hat), Equip().GetEquipAll()[0]->level};
    }
    struct Save {
        std::string gold;
        int hatDraws = 0;
        int level = 0;
        bool operator==(const Save&) const = default;
    };
    Save before, after;
};

TEST_P(EquipKillTest, AnUpgradeIsKeptWholeOrNotAtAll) {
    RunInChild([] { Equip().UpgradeEquip(Equip().GetEquipAll()[0]->instanceID); });
    if (after.level == 5) {
        EXPECT_EQ(after, before) << "nothing paid without the level";
    } else {
        EXPECT_EQ(after.level, 6);
        EXPECT_LT(after.hatDraws, before.hatDraws) << "the level came with its price";
        EXPECT_NE(after.gold, before.gold);
    }
    if (GetParam() == 0) {
        EXPECT_EQ(after.level, 6);
    }
}

TEST_P(EquipKillTest, ASalvageIsKeptWholeOrNotAtAll) {
    RunInChild([] { Equip().SalvageEquip(Equip().GetEquipAll()[0]->instanceID); });
    if (after.level == 5) {
        EXPECT_EQ(after, before) << "no refund without the reset";
    } else {
        EXPECT_EQ(after.level, 1);
        // A level 5 salvage returns 20 blueprints, so 40 becomes 60; a second payment would show
        // as 80.
        EXPECT_EQ(after.hatDraws, before.hatDraws + EquipManager::SalvageDrawing(5)) << "paid once";
    }
    if (GetParam() == 0) {
        EXPECT_EQ(after.level, 1);
    }
}

// The values 1 to 3 stop at the first, second or third notification. If fewer arrive, the child
// finishes normally, and the tests accept that complete result too.
INSTANTIATE_TEST_SUITE_P(KilledAt, EquipKillTest, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace grove

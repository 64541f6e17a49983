// Buying with gold: material upgrades and character gains against the live gold counter, their
// bad table cells, and a purchase that a kill interrupts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "../config/TableFixture.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/config/CharacterGainTemplate.h"
#include "game/config/TreeTemplate.h"
#include "game/rules/CharacterGains.h"
#include "game/rules/DataManager.h"
#include "game/rules/GameManager.h"
#include "game/rules/GoldPurchase.h"
#include "game/rules/MaterialUpgrade.h"
#include "game/save/Archives.h"
#include "game/save/CurrencyLargeNumber.h"
#include "game/save/LargeNumberController.h"

namespace grove::testing {
namespace {

// Three trees (unlocked at 1, 1 and 3) whose materials cost 100, 100 and 300 from level 1; a
// gain ladder of CollectRange +5 (level 1, 50 gold), Speed +8 (level 2, 80) and HarvestRange +10
// (level 3, 120).
class PurchaseTest : public TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        // The fifth cell is the price unit. A tree names its row by the first cell, while the
        // bought level is stored under the second, such as "branch0".
        SetTable("BranchTemplate", {{"b0", "branch0", "i0", "", "100", "2"},
                                    {"b1", "branch1", "i1", "", "100", "3"},
                                    {"b2", "branch2", "i2", "", "300", "4"}});
        // The fourth cell points to the branch row and the sixth is the player level that unlocks
        // the tree.
        SetTable("TreeTemplate", {{"oak", "m", "mat", "b0", "", "1", "0"},
                                  {"elm", "m", "mat", "b1", "", "1", "0"},
                                  {"ash", "m", "mat", "b2", "", "3", "0"}});
        SetTable("GainTemplate", {{"CollectRange", "CollectRange", "", "", "gain_c"},
                                  {"Speed", "Speed", "", "", "gain_s"},
                                  {"HarvestRange", "HarvestRange", "", "", "gain_h"}});
        // The cells after the key are the gain type, the price, the effect and the unlock level.
        // The order of the rows is the order of purchase.
        SetTable("CharacterGainTemplate", {{"g1", "CollectRange", "50", "5", "1"},
                                           {"g2", "Speed", "80", "8", "2"},
                                           {"g3", "HarvestRange", "120", "10", "3"}});
        counter = engine::GameObject::Create("Gold")->AddComponent<CurrencyLargeNumber>();
    }

    // Spends the counter's whole amount before adding, so the balance becomes exactly `gold`,
    // whatever an earlier case left. The counter must still exist.
    void SetGold(int gold) {
        counter->Use(counter->lis_Scientifics);
        counter->Add(gold);
    }
    // Reads the saved amount and not the counter object, so a check also shows that the spending
    // was stored.
    static double Gold() { return LargeNumberController::PlayerPrefsGet("Gold").GetDouble(); }
    // The result of the lookup is dereferenced at once, so the key must be in the current table.
    static const TreeTemplate& Tree(const char* key) { return *TreeTemplate::Tem(std::string(key)); }
    // A material without a stored level counts as level 1.
    static int Level(const char* material) {
        return Archives::GetArchiveCount(ArchivesType::BranchLevel, material, 1);
    }
    // The archive can only be added to here, so the difference to the present level is added:
    // going from 1 to 3 adds 2.
    static void SetPlayerLevel(int level) {
        Archives::AddArchiveCount(ArchivesType::PlayerLevel,
                                  level - Archives::GetArchiveCount(ArchivesType::PlayerLevel, 1), "null");
    }

    CurrencyLargeNumber* counter = nullptr;
};

TEST_F(PurchaseTest, AMaterialUpgradeSpendsItsPriceAndRaisesTheLevelOnlyWhenItCanBeBought) {
    struct Case {
        const char* name;
        int gold;
        int storedLevel;  // of b0 before the purchase
        bool bought;
        int goldAfter;
        int levelAfter;
    };
    // The price grows with the stored level: at level 5 it is 150 times the unit of 100, so 15000.
    // The cap is the camp level 1 plus 5, so at level 6 no amount of gold buys another step.
    const Case cases[] = {
        {"exactly the price", 100, 1, true, 0, 2},
        {"more than the price", 250, 1, true, 150, 2},
        {"one short", 99, 1, false, 99, 1},
        {"level 5 costs 150 times the unit", 15000, 5, true, 0, 6},
        {"at the cap of camp level + 5", 1000000, 6, false, 1000000, 6},
        {"past the cap", 1000000, 9, false, 1000000, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one save, so the level of the previous case has to go first. The add
        // below then starts from nothing and gives exactly storedLevel; for level 1 the entry
        // stays absent.
        Archives::DeleteArchive(ArchivesType::BranchLevel, "branch0");
        if (c.storedLevel != 1)
            Archives::AddArchiveCount(ArchivesType::BranchLevel, "branch0", c.storedLevel, "null");
        SetGold(c.gold);
        // Asked before Buy(), which changes gold and level. Both must give the same answer, and
        // asking must not cost anything.
        EXPECT_EQ(MaterialUpgrade::CanBuy(Tree("oak")), c.bought);
        EXPECT_EQ(MaterialUpgrade::Buy(Tree("oak")), c.bought);
        EXPECT_EQ(Gold(), c.goldAfter);
        EXPECT_EQ(Level("branch0"), c.levelAfter);
    }
}

TEST_F(PurchaseTest, ALockedTreeIsNotSoldAndTheBestBuyIsTheLowestLevelThenTheFirstInTheTable) {
    SetGold(100000);
    // There is gold enough for the price of 300, so only the unlock level 3 stands in the way.
    EXPECT_FALSE(MaterialUpgrade::CanBuy(Tree("ash")));
    EXPECT_FALSE(MaterialUpgrade::Buy(Tree("ash")));
    EXPECT_EQ(Level("branch2"), 1);
    EXPECT_EQ(MaterialUpgrade::BestBuy()->key, "oak");  // oak and elm both at 1: the first
    ASSERT_TRUE(MaterialUpgrade::Buy(Tree("oak")));
    EXPECT_EQ(MaterialUpgrade::BestBuy()->key, "elm");  // now the lower level
    // Level 3 unlocks ash. Once elm is bought, oak and elm are at level 2 and ash is still at 1,
    // so ash wins although it is last in the table.
    SetPlayerLevel(3);
    ASSERT_TRUE(MaterialUpgrade::Buy(Tree("elm")));
    EXPECT_EQ(MaterialUpgrade::BestBuy()->key, "ash");  // the only one left at level 1, once unlocked
    SetGold(50);
    // When nothing can be paid for, the answer is null, so a caller has to check it before use.
    EXPECT_EQ(MaterialUpgrade::BestBuy(), nullptr);
    EXPECT_FALSE(MaterialUpgrade::AnyCanBuy());
}

TEST_F(PurchaseTest, APriceCellThatIsNoNumberSellsNothingAndIsLoggedOnce) {
    // "12a" must not be read as 12, nor the empty cell as 0, which would give the upgrade away.
    // The 1000 gold below would cover either.
    SetTable("BranchTemplate",
             {{"b0", "branch0", "i0", "", "12a", "2"}, {"b1", "branch1", "i1", "", "", "3"}});
    SetTable("TreeTemplate",
             {{"oak", "m", "mat", "b0", "", "1", "0"}, {"elm", "m", "mat", "b1", "", "1", "0"}});
    SetGold(1000);
    for (const char* tree : {"oak", "elm"}) {
        EXPECT_FALSE(MaterialUpgrade::Price(Tree(tree)));
        EXPECT_FALSE(MaterialUpgrade::Buy(Tree(tree)));
        EXPECT_FALSE(MaterialUpgrade::Buy(Tree(tree)));
    }
    EXPECT_EQ(Gold(), 1000);
    EXPECT_EQ(Level("branch0"), 1);
    // Each row was asked for its price several times, yet its message appears once.
    EXPECT_EQ(log.Count("BranchTemplate b0: the price \"12a\" is no whole number of gold"), 1);
    EXPECT_EQ(log.Count("BranchTemplate b1: the price \"\""), 1);
}

TEST_F(PurchaseTest, WithoutAGoldCounterNothingIsAffordable) {
    SetGold(1000);
    // DestroyImmediate takes the object away before the next line runs, and `counter` must not be
    // used after it. The gold is still saved, but a purchase pays through the live counter.
    engine::DestroyImmediate(counter->gameObject());
    EXPECT_FALSE(MaterialUpgrade::CanBuy(Tree("oak")));
    EXPECT_FALSE(MaterialUpgrade::Buy(Tree("oak")));
    EXPECT_EQ(Level("branch0"), 1);
}

TEST_F(PurchaseTest, GainStepsAreBoughtInOrderEachAddingItsEffectToItsGainTotal) {
    // One gold short of the first step's price of 50; the player level 1 is already enough for it.
    SetGold(49);
    EXPECT_FALSE(CharacterGains::CanBuyNext());
    EXPECT_FALSE(CharacterGains::BuyNext());
    EXPECT_EQ(CharacterGains::Bought(), 0);

    SetGold(50);
    ASSERT_TRUE(CharacterGains::BuyNext());
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(CharacterGains::Bought(), 1);
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::Gain, "CollectRange", 0), 5);

    // Step 2 wants level 2: gold alone does not buy it.
    SetGold(1000);
    EXPECT_FALSE(CharacterGains::IsNextUnlocked());
    EXPECT_FALSE(CharacterGains::BuyNext());
    // Level 3 opens step 2 and step 3 together, so both can be bought in a row for 80 and 120
    // gold.
    SetPlayerLevel(3);
    ASSERT_TRUE(CharacterGains::BuyNext());
    ASSERT_TRUE(CharacterGains::BuyNext());
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::Gain, "Speed", 0), 8);
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::Gain, "HarvestRange", 0), 10);
    EXPECT_EQ(Gold(), 1000 - 80 - 120);

    // The last step is bought: nothing more to sell.
    EXPECT_EQ(CharacterGains::Next(), nullptr);
    EXPECT_FALSE(CharacterGains::BuyNext());
    EXPECT_EQ(Gold(), 800);
}

TEST_F(PurchaseTest, BadGainRowsAreLeftOutOrStayLockedAndAStoredCountPastTheLadderIsItsEnd) {
    SetTable("CharacterGainTemplate", {{"g1", "Nothing", "50", "5", "1"},
                                       {"g2", "Speed", "8x0", "8", "1"},
                                       {"g3", "Speed", "80", "8", "soon"},
                                       {"g4", "HarvestRange", "120", "10", "1"}});
    // g1 has an unknown gain type and g2 a price that is no number, so both are dropped. g3 stays
    // in the ladder as a step that cannot be unlocked.
    ASSERT_EQ(CharacterGains::Steps().size(), 2u);
    EXPECT_EQ(CharacterGains::Steps()[0]->key, "g3");
    EXPECT_EQ(log.Count("no known gain type"), 1);
    EXPECT_EQ(log.Count("the unlock level \"soon\" is no number"), 1);

    // The step whose level does not parse never unlocks, so it is not given away.
    SetGold(1000);
    SetPlayerLevel(3);
    // g4 could be paid for and is unlocked, but it comes after g3, and steps are sold strictly in
    // order.
    EXPECT_FALSE(CharacterGains::BuyNext());
    EXPECT_EQ(Gold(), 1000);

    // This archive holds the number of steps bought. 7 is past the end of a ladder of two, so it
    // counts as 2 and there is no next step to index.
    Archives::AddArchiveCount(ArchivesType::CharacterLevel, 7, "null");
    EXPECT_EQ(CharacterGains::Bought(), 2);
    EXPECT_EQ(CharacterGains::Next(), nullptr);
    EXPECT_FALSE(CharacterGains::BuyNext());
    EXPECT_EQ(Gold(), 1000);
    EXPECT_EQ(log.Count("7 steps stored but the table has 2"), 1);
}

// A child process opens the save, buys the first oak upgrade and is killed on the way; the
// parent opens the save afterwards.
class PurchaseKillTest : public PurchaseTest {
  protected:
    // `killInside`: the child dies right after the level is written, before the purchase's
    // transaction is committed; otherwise it dies right after the purchase returns.
    void BuyInChild(bool killInside) {
        // A real process is used because its sudden end leaves an open transaction exactly as a
        // kill would.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Opened after the fork, because an SQLite connection must not be carried from a
            // parent into its child.
            engine::PlayerPrefs::Open(dataDir);
            SetGold(1000);
            // Added after SetGold(), so the 1000 gold is already stored when the purchase begins.
            // _exit() runs no destructors, so nothing gets the chance to commit or roll back on
            // the way out.
            if (killInside) Archives::AddCallback(ArchivesType::BranchLevel, Listener([] { _exit(0); }));
            MaterialUpgrade::Buy(Tree("oak"));
            // Without this the child would return into the test and run the rest of it a second
            // time.
            _exit(0);
        }
        int status = 0;
        // The parent waits for the child to end before it opens the same save. A child that
        // crashed instead of exiting fails the check below.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        engine::PlayerPrefs::Open(dataDir);
    }
    void TearDown() override {
        // The parent opened the store in BuyInChild(), so it is closed here before the base
        // fixture cleans up.
        engine::PlayerPrefs::Close();
        PurchaseTest::TearDown();
    }
};

TEST_F(PurchaseKillTest, AKillBeforeThePurchaseIsCommittedKeepsTheGoldAndTheLevel) {
    BuyInChild(true);
    // Spending and level are written in one transaction. As it was never committed, reopening the
    // save drops both and not just one of them.
    EXPECT_EQ(Gold(), 1000);
    EXPECT_EQ(Level("branch0"), 1);
}

TEST_F(PurchaseKillTest, AKillAfterThePurchaseKeepsBothTheSpendingAndTheLevel) {
    BuyInChild(false);
    // Once Buy() has returned, the transaction is committed: 1000 less the price of 100, and level
    // 2.
    EXPECT_EQ(Gold(), 900);
    EXPECT_EQ(Level("branch0"), 2);
}

}  // namespace
}  // namespace grove::testing

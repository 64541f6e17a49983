/*
 * Checks the random choices and level rules of the game against small hand-made tables: where
 * drops land, which trees and vehicles an order uses, and how player and material levels grow.
 * SetUp fills the tables and map settings, and a test may then change them through Levels,
 * SetLevel or Carry before it asks for a result. Level and carried material go through Archives,
 * where the rules read them. Random results are checked by bounds that each draw must keep, or by
 * counts over many draws with a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "../config/TableFixture.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/config/BranchTemplate.h"
#include "game/config/FinishedTemplate.h"
#include "game/config/PlayerLevelTemplate.h"
#include "game/config/TreeTemplate.h"
#include "game/rules/DataManager.h"
#include "game/rules/PlayerLevelManager.h"
#include "game/rules/TaskProgress.h"
#include "game/save/Archives.h"

namespace grove {
namespace {

using testing::TableFixture;

// Three levels, three trees (unlocked at 1, 1 and 3), two vehicles (1 and 3).
class DataManagerTest : public TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        // A tree row names its material by key, and the second column here is the name that Carry
        // counts under: oak points to b0, which is branch0.
        SetTable("BranchTemplate", {{"b0", "branch0", "i", "", "100", "2"},
                                    {"b1", "branch1", "i", "", "100", "3"},
                                    {"b2", "branch2", "i", "", "100", "4"}});
        SetTable("TreeTemplate", {{"oak", "m", "mat", "b0", "", "1", "0"},
                                  {"elm", "m", "mat", "b1", "", "1", "0"},
                                  {"ash", "m", "mat", "b2", "", "3", "0"}});
        SetTable("FinishedTemplate",
                 {{"bike", "p", "l", "i", "1", "bike"}, {"van", "p", "l", "i", "3", "car"}});
        Levels("1", "3", "100", "0");
        // A level's map size is multiplied by mapSizeUnit to give the side of the square, so 1 *
        // 60 leaves coordinates from -30 to 30.
        SetAsset("DataManager", R"({"mapSizeUnit": 60, "BranchRadius_Min": 4, "BranchRadius_Max": 5})");
    }
    // Every level row with the same map size and order shape.
    static void Levels(const std::string& mapSize, const std::string& maxCount, const std::string& prob,
                       const std::string& special) {
        SetTable("PlayerLevelTemplate",
                 {{"1", "1", "6", "3", mapSize, "200", "", "", "0", maxCount, prob, special},
                  {"2", "2", "6", "3", mapSize, "200", "", "", "0", maxCount, prob, special},
                  {"3", "3", "6", "3", mapSize, "200", "", "", "0", maxCount, prob, special}});
    }
    // The archive call adds to the stored level, so the helper passes the difference: going from
    // level 1 to 3 adds 2.
    static void SetLevel(int level) {
        Archives::AddArchiveCount(ArchivesType::PlayerLevel, level - PlayerLevelManager::GetPlayerLevel(),
                                  "null");
    }
    static void Carry(const char* material, int count) {
        Archives::AddArchiveCount(ArchivesType::PropCount, material, count, "null");
    }
};

TEST_F(DataManagerTest, MapPointsFillTheMapSquare) {
    auto& dm = DataManager::Instance();
    float lowX = 0, highX = 0;
    for (int i = 0; i < 2000; ++i) {
        glm::vec3 p = dm.GetMapRandom();
        ASSERT_LE(std::abs(p.x), 30.0f);
        ASSERT_LE(std::abs(p.z), 30.0f);
        ASSERT_EQ(p.y, 0.0f);
        lowX = std::min(lowX, p.x);
        highX = std::max(highX, p.x);
    }
    // A generator stuck near the centre would pass the bounds above. With even draws 1 in 30 falls
    // in each outer strip, so 2000 draws practically cannot miss one.
    EXPECT_LT(lowX, -28.0f);
    EXPECT_GT(highX, 28.0f);
}

TEST_F(DataManagerTest, DropsLandOnARingAroundTheTreeInsideTheMap) {
    auto& dm = DataManager::Instance();
    // The second tree stands 1 from two edges, so much of its ring lies off the map. Clamping
    // would break the distance check: (33, -29) pulled back to x = 30 is only 1 away.
    for (glm::vec3 tree : {glm::vec3(0, 0, 0), glm::vec3(29, 0, -29)}) {
        for (int i = 0; i < 500; ++i) {
            glm::vec3 p = dm.GetBranchRandom(tree);
            ASSERT_LE(std::abs(p.x), 30.0f);
            ASSERT_LE(std::abs(p.z), 30.0f);
            ASSERT_EQ(p.y, 0.0f);
            float r = glm::length(glm::vec2(p.x - tree.x, p.z - tree.z));
            ASSERT_GE(r, 4.0f - 1e-4f);
            ASSERT_LE(r, 5.0f + 1e-4f);
        }
    }
}

TEST_F(DataManagerTest, DropsOnAMapOfNoSizeStopRedrawingAndStayOnIt) {
    // With side 0 the origin is the only point on the map, and a random ring point practically
    // never hits it. The redraws therefore need a limit, or this call would not return.
    Levels("0", "1", "0", "0");
    glm::vec3 p = DataManager::Instance().GetBranchRandom({3, 0, 3});
    EXPECT_EQ(p, glm::vec3(0, 0, 0));
}

TEST_F(DataManagerTest, UnlockListsFollowTheLevel) {
    auto& dm = DataManager::Instance();
    dm.UpdateLevelUnlock();
    EXPECT_EQ(dm.UnlockedTrees().size(), 2u);
    EXPECT_EQ(dm.GetFinishedLast()->key, "bike");
    SetLevel(3);
    // No explicit update follows the level change: GetRandomTree must notice it and rebuild the
    // lists before they are read below. Five from three trees also needs repeats.
    EXPECT_EQ(dm.GetRandomTree(5).size(), 5u);
    EXPECT_EQ(dm.UnlockedTrees().size(), 3u);
    EXPECT_EQ(dm.GetFinishedLast()->key, "van");
}

TEST_F(DataManagerTest, TheWeightedDrawFavoursWhatIsCarried) {
    Carry("branch0", 50);  // oak's material; elm's is carried 0 times and weighs 10
    auto& dm = DataManager::Instance();
    int oakFirst = 0;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) oakFirst += dm.GetRandomTree(1)[0]->key == "oak";
    // Ash is locked at level 1, so each draw that is not oak is elm. Weights 50 and 10 predict
    // 5000 oaks to 1000 elms; 0.6 is about three and a half standard deviations.
    double ratio = static_cast<double>(oakFirst) / (draws - oakFirst);
    EXPECT_NEAR(ratio, 5.0, 0.6);
}

TEST_F(DataManagerTest, AnOrderUsesEveryUnlockedTreeBeforeRepeatingOne) {
    auto& dm = DataManager::Instance();
    for (int i = 0; i < 200; ++i) {
        auto trees = dm.GetRandomTree(3);
        ASSERT_EQ(trees.size(), 3u);
        EXPECT_NE(trees[0], trees[1]);
        EXPECT_TRUE(trees[2] == trees[0] || trees[2] == trees[1]);
    }
}

TEST_F(DataManagerTest, OrderCountsAtLevelsOneAndTen) {
    SetTable("PlayerLevelTemplate", {{"1", "1", "6", "3", "1", "0", "", "", "0", "1", "0", "0"},
                                     {"10", "10", "6", "3", "1", "0", "", "", "0", "1", "0", "0"}});
    auto& dm = DataManager::Instance();
    for (auto [level, low, high] : {std::tuple{1, 5, 8}, std::tuple{10, 14, 35}}) {
        SetLevel(level);
        int lowest = 1000, highest = 0;
        // An even draw over the 22 values from 14 to 35 has a negligible chance of missing an end
        // in 600 orders, so both ends can be tested for equality.
        for (int i = 0; i < 600; ++i) {
            auto task = dm.GetTask();
            ASSERT_TRUE(task.has_value());
            for (const auto& line : task->lis_PropCountData) {
                lowest = std::min(lowest, line.i_Count);
                highest = std::max(highest, line.i_Count);
            }
        }
        EXPECT_EQ(lowest, low) << "level " << level;
        EXPECT_EQ(highest, high) << "level " << level;
    }
}

TEST_F(DataManagerTest, ThreeKindsFromTwoTreesRepeatOne) {
    auto& dm = DataManager::Instance();
    auto task = dm.GetTask();  // TaskMaxCount 3, TaskProb 100
    ASSERT_TRUE(task.has_value());
    ASSERT_EQ(task->lis_PropCountData.size(), 3u);
    const auto& lines = task->lis_PropCountData;
    EXPECT_NE(lines[0].tempKey, lines[1].tempKey);
    EXPECT_TRUE(lines[2].tempKey == lines[0].tempKey || lines[2].tempKey == lines[1].tempKey);
    EXPECT_EQ(task->tempKey, "bike");
    EXPECT_EQ(task->FinishedTemp(), FinishedTemplate::Tem("bike"));
}

TEST_F(DataManagerTest, NoChanceStillMeansOneInAHundred) {
    Levels("1", "3", "0", "0");
    auto& dm = DataManager::Instance();
    int multi = 0, special = 0;
    const int orders = 5000;
    for (int i = 0; i < orders; ++i) {
        auto task = dm.GetTask();
        multi += task->lis_PropCountData.size() == 3;
        special += task->b_Special;
    }
    // One in a hundred of 5000 orders is 50; the tolerance accepts between 20 and 80, a little
    // over four standard deviations each way.
    EXPECT_NEAR(multi / static_cast<double>(orders), 0.01, 0.006);
    EXPECT_NEAR(special / static_cast<double>(orders), 0.01, 0.006);
}

TEST_F(DataManagerTest, TheFirstOrderAfterALevelChangeUsesTheNewestVehicle) {
    auto& dm = DataManager::Instance();
    SetLevel(2);
    dm.GetTask();  // builds the lists for level 2 (from the start of the run: no new-tree flag)
    SetLevel(3);
    dm.GetRandomTree();  // the map asks for a tree first and rebuilds the lists
    // The rebuild was triggered by GetRandomTree, so the mark for a new vehicle has to survive
    // until the next GetTask uses it up.
    EXPECT_EQ(dm.GetTask()->tempKey, "van");
    int bikes = 0;
    for (int i = 0; i < 200; ++i) bikes += dm.GetTask()->tempKey == "bike";
    EXPECT_GT(bikes, 50);  // afterwards the vehicle is random again
}

TEST_F(DataManagerTest, NoOrderWithoutVehicleOrTree) {
    SetTable("FinishedTemplate", {{"van", "p", "l", "i", "3", "car"}});
    EXPECT_FALSE(DataManager::Instance().GetTask().has_value());
    EXPECT_TRUE(log.Contains("no vehicle is unlocked at level 1"));
}

TEST_F(DataManagerTest, MaterialLevelsStartAtOneAndTheFirstUpgradeGivesTwo) {
    EXPECT_EQ(DataManager::GetBranchLevel(BranchType::branch3), 1);
    // An unstored material level reads as 1, so the first upgrade must store 2, not 1. It also
    // sets the UpgradeItem flag and reports one step to the daily task.
    EXPECT_EQ(DataManager::Instance().AddBranchLevel(BranchType::branch7), 2);
    EXPECT_EQ(DataManager::GetBranchLevel(BranchType::branch7), 2);
    EXPECT_TRUE(GamePlayerPrefs::GetBool("UpgradeItem", false));
    EXPECT_EQ(TaskProgress::ReportedProgress(TaskDailiesType::UpgradeMaterials), 1);
}

TEST_F(DataManagerTest, TheLastLevelIsTheCap) {
    SetLevel(3);
    EXPECT_TRUE(PlayerLevelManager::IsMaxLevel());
    EXPECT_FALSE(PlayerLevelManager::LevelUp());
    EXPECT_EQ(PlayerLevelManager::GetPlayerLevel(), 3);
    // A stored level beyond the table (an older save) still reads the last row.
    Archives::AddArchiveCount(ArchivesType::PlayerLevel, 5, "null");
    // The stored level is now 3 + 5 = 8, past the three rows; the lookup must give a row and not
    // null.
    ASSERT_NE(PlayerLevelManager::GetPlayerLevelData(), nullptr);
    EXPECT_EQ(PlayerLevelManager::GetPlayerLevelData()->i_PlayerLevel, 3);
}

TEST_F(DataManagerTest, LevelUpMovesTheRow) {
    EXPECT_EQ(PlayerLevelManager::GetPlayerLevelData()->i_PlayerLevel, 1);
    EXPECT_TRUE(PlayerLevelManager::LevelUp());
    EXPECT_EQ(PlayerLevelManager::GetPlayerLevel(), 2);
    EXPECT_EQ(PlayerLevelManager::GetPlayerLevelData()->i_PlayerLevel, 2);
    EXPECT_EQ(PlayerLevelManager::GetMaxLevel(), 3);
}

}  // namespace
}  // namespace grove

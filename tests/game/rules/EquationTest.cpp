/*
 * Pins the number formulas behind upgrades, equipment gains, orders and chests to worked values,
 * so a changed coefficient shows up here. The functions are static and take their inputs directly;
 * the quality coefficients come from the GameSetting asset, so the tests of gains set that asset
 * before the call.
 */
#include <gtest/gtest.h>

#include <set>

#include "../config/TableFixture.h"
#include "game/config/GameSetting.h"
#include "game/rules/Equation.h"
#include "game/save/LargeNumberController.h"

namespace grove {
namespace {

using testing::TableFixture;

class EquationTest : public TableFixture {};

TEST_F(EquationTest, MaterialUpgradePriceByLevel) {
    struct Case {
        int level;
        const char* price;
    };
    // The factors on the base price are 1, 6, 30, 76 and 150 for levels 1 to 5; levels 9 and 0
    // give the level 5 price.
    for (Case c : {Case{1, "100"}, Case{2, "600"}, Case{3, "3K"}, Case{4, "7.6K"}, Case{5, "15K"},
                   Case{9, "15K"}, Case{0, "15K"}}) {
        Scientific price = Equation::UpgradeBranchNeedGold("100", c.level);
        EXPECT_EQ(LargeNumberController::ToText(price), c.price) << "level " << c.level;
    }
    // Digit texts beyond the int range keep every term.
    Scientific big = Equation::UpgradeBranchNeedGold("1500000000000", 2);
    // 1500000000000 * 6 = 9000000000000, so the factor for level 2 is the same as for a small
    // price.
    EXPECT_EQ(LargeNumberController::CompareTheSize(
                  big, LargeNumberController::ToScientificCountForTemp("9000000000000")),
              0);
}

TEST_F(EquationTest, EquipmentGainUsesTheQualityCoefficient) {
    SetAsset("GameSetting", R"({"lis_QualityCoefficient": [1, 1.5, 2, 2.5, 3]})");
    // Quality indexes the coefficient list, so quality 1 means 1.5: 3 * 1.5 * 0.2 = 0.9 for
    // collecting and 3 * 1.5 * 0.1 = 0.45 for harvesting.
    EXPECT_FLOAT_EQ(Equation::EquipGain(GainType::CollectRange, 3, 1), 0.9f);
    EXPECT_FLOAT_EQ(Equation::EquipGain(GainType::HarvestRange, 3, 1), 0.45f);
    EXPECT_FLOAT_EQ(Equation::EquipGain(GainType::Speed, 10, 4), 3.0f);
    EXPECT_EQ(Equation::EquipGain(GainType::SpeedChance, 3, 1), 0);
    EXPECT_EQ(Equation::EquipGain(GainType::None, 3, 1), 0);
    // A merge can go past the last quality: it keeps the last coefficient instead of reading past the list.
    EXPECT_FLOAT_EQ(Equation::EquipGain(GainType::CollectRange, 1, 7), 0.6f);
    EXPECT_FLOAT_EQ(Equation::EquipGain(GainType::CollectRange, 1, -1), 0.2f);
}

TEST_F(EquationTest, FreshSettingsMakeEveryEquipmentGainZero) {
    SetAsset("GameSetting", "{}");
    EXPECT_EQ(GameSetting::Instance().lis_QualityCoefficient, (std::vector<float>{0, 0, 0, 0, 0}));
    EXPECT_EQ(Equation::EquipGain(GainType::CollectRange, 10, 2), 0);
}

TEST_F(EquationTest, EquipmentUpgradeCosts) {
    // Both costs grow with the level: 100 * 3 gold and 2 * 3 blueprints.
    EXPECT_EQ(Equation::UpgradeEquipNeedGold(EquipType::Hat, 3), 300);
    EXPECT_EQ(Equation::UpgradeEquipNeedDrawing(EquipType::Weapon, 3), 6);
}

TEST_F(EquationTest, OrderQuantityCoversItsWholeRange) {
    struct Case {
        int level, low, high;
    };
    for (Case c : {Case{1, 5, 8}, Case{10, 14, 35}}) {
        std::set<int> seen;
        for (int i = 0; i < 4000; ++i) {
            int n = Equation::OrderQuantity(c.level);
            ASSERT_GE(n, c.low);
            ASSERT_LE(n, c.high);
            seen.insert(n);
        }
        // The set drops duplicates, so its size equals the span only when no value is skipped: 22
        // values at level 10.
        EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1) << "level " << c.level;
    }
}

TEST_F(EquationTest, ChestGold) {
    // Zero is a regular result: a daily chest pays nothing at 18, while 20 pays 6000.
    EXPECT_EQ(Equation::TreasureChestGold(TaskPageType::TaskDailies, 18, 2), 0);
    EXPECT_EQ(Equation::TreasureChestGold(TaskPageType::TaskDailies, 20, 2), 6000);
    EXPECT_EQ(Equation::TreasureChestGold(TaskPageType::TaskWeekies, 20, 0), 10000);
    EXPECT_EQ(Equation::TreasureChestGold(TaskPageType::TaskAchievements, 60, 3), 0);
    EXPECT_EQ(Equation::TreasureChestGold(10), 0);
    EXPECT_EQ(Equation::TreasureChestGold(13), 0);
    EXPECT_EQ(Equation::TreasureChestGold(15), 10000);
}

}  // namespace
}  // namespace grove

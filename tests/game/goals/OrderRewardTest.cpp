/*
 * Pins down the arithmetic behind orders: gold earned, materials required after a reduction, bonus
 * gold and the way amounts are written out. Most checks call static functions of TaskItem and
 * AwardItem with small hand-made data. Material prices come from the fixture's branch table, where
 * m2, m3 and m4 cost 2, 3 and 4. The gold test goes further and reads the accumulated amount back
 * from the save.
 */
#include <gtest/gtest.h>

#include "GoalsFixture.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/goals/AwardItem.h"
#include "game/goals/TaskItem.h"
#include "game/save/LargeNumberController.h"

namespace {

using grove::BranchType;
using grove::PropCountData;
using grove::TaskData;
using grove::TaskItem;

class OrderRewardTest : public grove::testing::GoalsFixture {};

TaskData Order(bool special, std::vector<PropCountData> rows) {
    TaskData data;
    data.tempKey = "Finished_bike";
    data.b_Special = special;
    data.lis_PropCountData = std::move(rows);
    return data;
}

TEST_F(OrderRewardTest, GoldIsCountTimesPriceTripledForSpecialOrders) {
    // 5 x 2 + 7 x 3 + 9 x 4 = 10 + 21 + 36 = 67, and the special order pays three times that, 201.
    TaskData common = Order(false, {{5, "m2"}, {7, "m3"}, {9, "m4"}});
    EXPECT_EQ(TaskItem::AwardOf(common), 67);
    TaskData special = Order(true, {{5, "m2"}, {7, "m3"}, {9, "m4"}});
    EXPECT_EQ(TaskItem::AwardOf(special), 201);
    // A row naming no material pays nothing and breaks nothing.
    EXPECT_EQ(TaskItem::AwardOf(Order(false, {{5, "m2"}, {100, "gone"}})), 10);
}

TEST_F(OrderRewardTest, LargeOrdersDoNotOverflow) {
    // 2 000 000 000 units at 4 gold is past 32 bits; tripled, further still.
    TaskData huge = Order(true, {{2000000000, "m4"}});
    // 2,000,000,000 x 4 x 3 = 24,000,000,000, so the product needs 64 bits from the first
    // multiplication on; the half bonus then makes it 36,000,000,000.
    EXPECT_EQ(TaskItem::AwardOf(huge), int64_t{24000000000});
    EXPECT_EQ(TaskItem::WithGoldBonus(int64_t{24000000000}, 0.5f), int64_t{36000000000});
}

struct RequirementCase {
    int need;
    float reduction;
    int required;
};

TEST_F(OrderRewardTest, RequirementAfterReduction) {
    for (const RequirementCase& c :
         {RequirementCase{7, 0.30f, 5}, RequirementCase{7, 0.0f, 7}, RequirementCase{10, 0.25f, 8},
          RequirementCase{3, 0.12f, 3}, RequirementCase{1, 0.99f, 1}})
        EXPECT_EQ(TaskItem::Required(c.need, c.reduction), c.required) << c.need << " at " << c.reduction;
}

// Bonus gold goes the other way and drops the fraction: 67 x 1.25 = 83.75 gives 83, and 3 x 1.2 =
// 3.6 gives 3, no gain at all.
TEST_F(OrderRewardTest, GoldBonusIsTruncated) {
    EXPECT_EQ(TaskItem::WithGoldBonus(67, 0.25f), 83);
    EXPECT_EQ(TaskItem::WithGoldBonus(67, 0.0f), 67);
    EXPECT_EQ(TaskItem::WithGoldBonus(3, 0.2f), 3);
}

TEST_F(OrderRewardTest, RowsOfOneMaterialAreSummed) {
    std::vector<TaskItem::TaskUIData> rows(3);
    rows[0].branchType = BranchType::branch2;
    rows[0].i_needCount = 7;
    rows[1].branchType = BranchType::branch3;
    rows[1].i_needCount = 4;
    rows[2].branchType = BranchType::branch2;
    rows[2].i_needCount = 10;
    // Rows one and three share branch2: 7 becomes 4.9, so 5, and 10 becomes 7, together 12. The
    // branch3 row turns 4 into 2.8, so 3. Two materials leave two entries.
    auto need = TaskItem::NeedPerMaterial(rows, 0.3f);
    EXPECT_EQ(need[BranchType::branch2], 5 + 7);
    EXPECT_EQ(need[BranchType::branch3], 3);
    EXPECT_EQ(need.size(), 2u);
}

TEST_F(OrderRewardTest, GoldWithoutACounterGoesToTheSavedAmount) {
    // No counter object exists in this test, so both payments must accumulate in the save: 1500 +
    // 24,000,000,000 = 24,000,001,500. A comparison result of 0 means equal.
    grove::AwardItem::AddGold(int64_t{1500});
    grove::AwardItem::AddGold(int64_t{24000000000});
    auto saved = grove::LargeNumberController::PlayerPrefsGet("Gold");
    EXPECT_EQ(grove::LargeNumberController::CompareTheSize(
                  saved, grove::LargeNumberController::ToScientificCountForTemp("24000001500")),
              0);
}

TEST_F(OrderRewardTest, RewardCountsAsDigits) {
    EXPECT_EQ(grove::AwardItem::DigitsOf(1500), "1500");
    // 1e20 is beyond the 64-bit integer range, so the digits can't be made by a plain integer
    // conversion. Below, a negative count becomes 0 and a fraction is cut off.
    EXPECT_EQ(grove::AwardItem::DigitsOf(1e20), "100000000000000000000");
    EXPECT_EQ(grove::AwardItem::DigitsOf(-3), "0");
    EXPECT_EQ(grove::AwardItem::DigitsOf(2.9), "2");
    grove::TaskAwardData gold;
    gold.taskAwardType = grove::TaskAwardType::LargeNumber;
    gold.Count = 1000;
    gold.d_Count = 500;
    EXPECT_EQ(grove::AwardItem::CountText(gold), grove::LargeNumberController::ToText(1500));
}

}  // namespace

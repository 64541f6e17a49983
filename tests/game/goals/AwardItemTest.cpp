/*
 * Checks how one award record turns into an icon name and what claiming it adds to the inventory.
 * Records are built by hand with Award; the payment test attaches each one to a fresh AwardItem
 * component, calls GetAward and reads the result back through EquipManager. The icon test goes
 * through a static function and needs no component.
 */
#include <gtest/gtest.h>

#include "GoalsFixture.h"
#include "engine/core/World.h"
#include "game/goals/AwardItem.h"
#include "game/rules/EquipManager.h"

namespace {

using grove::EquipManager;
using grove::EquipType;
using grove::TaskAwardData;
using grove::TaskAwardType;

class AwardItemTest : public grove::testing::GoalsFixture {
  protected:
    grove::AwardItem* Item(const TaskAwardData& d) {
        auto* item = engine::GameObject::Create("AwardItem")->AddComponent<grove::AwardItem>();
        item->SetData(d);
        return item;
    }
    static TaskAwardData Award(TaskAwardType type, double count) {
        TaskAwardData d;
        d.taskAwardType = type;
        d.Count = count;
        return d;
    }
};

TEST_F(AwardItemTest, EachKindShowsItsOwnIcon) {
    TaskAwardData drawing = Award(TaskAwardType::Drawing, 3);
    // A blueprint's icon name carries its equipment type, here Hat giving drawing_Hat, so the type
    // must be set before the record is copied into the cases.
    drawing.equipType = EquipType::Hat;
    struct Case {
        TaskAwardData award;
        const char* icon;
    };
    const Case cases[] = {{Award(TaskAwardType::Diamond, 5), "Diamond"},
                          {Award(TaskAwardType::LargeNumber, 100), "Gold"},
                          {drawing, "drawing_Hat"},
                          {Award(TaskAwardType::Equit, 1), ""}};
    for (const Case& c : cases) EXPECT_EQ(grove::AwardItem::IconName(c.award), c.icon);
}

TEST_F(AwardItemTest, BlueprintsAndItemsArePaidIntoTheInventory) {
    // The item award below names Shoe_0, so its row must be in place before GetAward runs.
    SetTable("EquipTemplate", {{"Shoe_0", "", "", "", "", "Shoe", "equip_Shoe_0", "type_Shoe", ""}});
    TaskAwardData drawing = Award(TaskAwardType::Drawing, 3);
    Item(drawing)->GetAward();
    EXPECT_EQ(EquipManager::GetDrawingCount(EquipType::Weapon), 3) << "weapon blueprints by default";

    TaskAwardData item = Award(TaskAwardType::Equit, 3);
    item.str_EquitKey = "Shoe_0";
    Item(item)->GetAward();
    auto shoes = EquipManager::Instance()->GetEquipByKey("Shoe_0");
    ASSERT_EQ(shoes.size(), 1u) << "one item of level 1 whatever the count";
    EXPECT_EQ(shoes[0]->level, 1);

    // The record is reused with a key that has no row: the inventory stays at one item and the key
    // appears in the log.
    item.str_EquitKey = "Crown_9";
    Item(item)->GetAward();
    EXPECT_EQ(EquipManager::Instance()->GetEquipAll().size(), 1u) << "no item from nothing";
    EXPECT_TRUE(log.Contains("Crown_9"));
}

}  // namespace

/*
 * Puts items on in the running game and checks that the world follows: the radius of the harvest
 * volume, the material counts on the order cards, the gold paid and the state after a restart.
 * Wear adds an item to the inventory and equips it in one step, and the effects are then read from
 * the probes and the cards. The starting weapon is worn from the beginning, so tests that need a
 * clean base take it off first.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Text.h"
#include "game/base/SKUtilsStore.h"
#include "game/config/EquipTemplate.h"
#include "game/goals/TaskController.h"
#include "game/goals/TaskItem.h"
#include "game/rules/EquipManager.h"
#include "game/save/LargeNumberController.h"
#include "game/world/EquipProb.h"
#include "game/world/PlayerUpwardProp.h"

namespace grove {
namespace {

// Worn items change the running game: the character's volumes, the order cards and their pay.
class EquipEffectsTest : public testing::WorldFixture {
  protected:
    // Returns the inventory's item, so a test can compare its instanceID with the one found worn
    // after a restart.
    static EquipManager::Item Wear(const char* key, int level, int quality) {
        EquipManager& equip = *EquipManager::Instance();
        auto d = equip.AddEquip(EquipTemplate::Tem(std::string(key)), level, quality, 1);
        equip.UseEquipItem(d);
        return d;
    }
    // Gives an empty list when there is no board, and skips empty entries, so check the size
    // before using an index.
    static std::vector<TaskItem*> Cards() {
        std::vector<TaskItem*> cards;
        if (auto* board = engine::SceneManager::FindObjectOfType<TaskController>())
            for (auto& ref : board->lis_TaskItems)
                if (TaskItem* card = ref.get()) cards.push_back(card);
        return cards;
    }
    static std::string Gold() {
        return LargeNumberController::ToText(LargeNumberController::PlayerPrefsGet("Gold"));
    }
};

TEST_F(EquipEffectsTest, AWornWeaponWidensTheHarvestVolumeOfTheCharacter) {
    StartGame();
    auto* probe = EquipProbHarvestRange::Instance.get();
    ASSERT_NE(probe, nullptr);
    engine::CapsuleCollider* volume = probe->capsuleCollider.get();
    ASSERT_NE(volume, nullptr);
    // Level 1 and quality 0 give 0.1 x 1 x 2 = 0.2, times the probe's coefficient, on top of the
    // bare radius of 1.
    EXPECT_FLOAT_EQ(volume->radius(), 1.0f + 0.1f * 1 * 2 * probe->coefficient) << "the starting weapon";
    EquipManager::Instance()->CancelUseEquipItem(EquipType::Weapon);
    const float before = volume->radius();
    EXPECT_FLOAT_EQ(before, 1.0f);
    // Weapon_0 at level 10 and quality 1: 0.1 x 10 x 3 harvest, and its first effect (+10 %, +2).
    Wear("Weapon_0", 10, 1);
    // Worked through: 0.1 x 10 x 3 = 3, plus 2 is 5, plus 10 % is 5.5, times the coefficient. The
    // flat bonus is added before the percentage.
    EXPECT_FLOAT_EQ(volume->radius() - before, (0.1f * 10 * 3 + 2) * 1.1f * probe->coefficient);
    EquipManager::Instance()->CancelUseEquipItem(EquipType::Weapon);
    // Taking the weapon off has to lead back to the same radius; a change that added up from one
    // item to the next would show here.
    EXPECT_FLOAT_EQ(volume->radius(), before);
}

TEST_F(EquipEffectsTest, WornEffectsShrinkOrdersAndRaiseTheirPay) {
    TaskData order;
    order.tempKey = "Finished_bike";
    order.lis_PropCountData = {{100, "branch0"}};
    // Saved before StartGame, so the board loads these orders instead of making its own. They are
    // alike, so any card can be used for the check.
    SKUtils::JsonSave(TaskController::key_TaskData, std::vector<TaskData>{order, order, order});
    StartGame();
    AdvanceSeconds(1.0);
    ASSERT_EQ(Cards().size(), 3u);
    // Keeps the starting weapon out of the numbers that follow.
    EquipManager::Instance()->CancelUseEquipItem(EquipType::Weapon);
    TaskItem* card = Cards()[0];
    EXPECT_EQ(card->lis_TaskUIDatas[0].tx_count->text, "0/100");
    // Clothing_0 at quality 2: its second effect cuts order materials by 3 %.
    Wear("Clothing_0", 1, 2);
    StepFrames(1);
    EXPECT_EQ(card->lis_TaskUIDatas[0].tx_count->text, "0/97");
    // Belt_0 at quality 1: its first effect pays 5 % more gold.
    Wear("Belt_0", 1, 1);
    // Exactly the reduced amount, 97 and not 100, so the order becomes complete only if the cut
    // also counts for the hand-in.
    PlayerUpwardProp::Instance->AddToUpward(BranchType::branch0, 97);
    StepFrames(1);
    ASSERT_TRUE(card->b_Common);
    // Read before the press, since handing in pays the order out.
    int64_t award = card->i_Award;
    Press(engine::CanvasRenderer::ToScreen(card->transform()->position()));
    Release();
    EXPECT_EQ(Gold(), LargeNumberController::ToText(static_cast<int>(TaskItem::WithGoldBonus(award, 0.05f))));
    // Guards the check above: with a small award the 5 % could vanish in rounding, and equal
    // amounts would prove nothing.
    EXPECT_GT(TaskItem::WithGoldBonus(award, 0.05f), award);
    // The 97 carried were used up by the order, with none left over.
    EXPECT_EQ(PlayerUpwardProp::GetBranchTypeCount(BranchType::branch0), 0);
}

TEST_F(EquipEffectsTest, TheInventoryAndTheWornItemsComeBackAfterARestart) {
    StartGame();
    auto hat = Wear("Hat_0", 4, 1);
    EquipManager::AddDrawing(EquipType::Hat, 7);
    const size_t owned = EquipManager::Instance()->GetEquipAll().size();
    Restart();
    // Asked for again after Restart instead of keeping a reference from before it.
    EquipManager& equip = *EquipManager::Instance();
    EXPECT_EQ(equip.GetEquipAll().size(), owned) << "nothing lost, nothing doubled";
    EXPECT_EQ(equip.GetEquipByKey("Weapon_0").size(), 3u) << "the starting weapons are not given again";
    EquipManager::Item worn;
    ASSERT_TRUE(equip.GetUseingEquipItem(EquipType::Hat, worn));
    EXPECT_EQ(worn->instanceID, hat->instanceID);
    EXPECT_EQ(worn->level, 4);
    EXPECT_EQ(worn->quality, 1);
    EXPECT_TRUE(equip.GetUseingEquipItem(EquipType::Weapon, worn));
    EXPECT_EQ(EquipManager::GetDrawingCount(EquipType::Hat), 7);
    // The probes read the restored items at once.
    EXPECT_GT(EquipProbCollectRange::Instance->addChance, 0.0f);
}

}  // namespace
}  // namespace grove

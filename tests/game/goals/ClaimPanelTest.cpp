/*
 * Follows a set of pending awards through the claim box: shown, stored in the save, then paid and
 * forgotten. MakeBox builds the object tree the panel works on, and Awards supplies one diamond,
 * one gold and one equipment award. SetClaimPanel fills the box and writes the CLAIMAWARD key;
 * OnClickClaim pays and removes it. The effects are read back from the saved gold, the money
 * manager and the inventory.
 */
#include <gtest/gtest.h>

#include "GoalsFixture.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/goals/AwardItem.h"
#include "game/goals/ClaimPanel.h"
#include "game/rules/EquipManager.h"
#include "game/save/LargeNumberController.h"
#include "game/save/MoneyManager.h"

namespace {

using grove::TaskAwardData;
using grove::TaskAwardType;

class ClaimPanelTest : public grove::testing::GoalsFixture {
  protected:
    // A box with an award template (icon and count text, found by name) and a claim button.
    grove::ClaimPanel* MakeBox() {
        // The scope stays open over the whole build, so the template's children and
        // model_awardItem are in place before it closes.
        engine::World::BuildScope scope;
        engine::GameObject* box = engine::GameObject::Create("ClaimPanel");
        engine::GameObject* item = engine::GameObject::Create("AwardItem", box->transform());
        engine::GameObject::Create("icon_Currency", item->transform());
        engine::GameObject::Create("tx_count", item->transform())->AddComponent<engine::Text>();
        item->AddComponent<grove::AwardItem>();
        item->SetActive(false);
        auto* panel = box->AddComponent<grove::ClaimPanel>();
        panel->model_awardItem = item;
        return panel;
    }
    // The gold amount is split over two fields, 1000 in Count and 500 in d_Count, so reading just
    // one of them gives a wrong total instead of 1500.
    static std::vector<TaskAwardData> Awards() {
        TaskAwardData diamonds;
        diamonds.taskAwardType = TaskAwardType::Diamond;
        diamonds.Count = 5;
        TaskAwardData gold;
        gold.taskAwardType = TaskAwardType::LargeNumber;
        gold.Count = 1000;
        gold.d_Count = 500;
        TaskAwardData item;
        item.taskAwardType = TaskAwardType::Equit;
        item.str_EquitKey = "Hat_0";
        return {diamonds, gold, item};
    }
    static int Diamonds() {
        return grove::MoneyManager::Instance()->GetMoney(grove::MoneyType::Diamond).i_Count;
    }
    static std::string Gold() {
        return grove::LargeNumberController::ToText(grove::LargeNumberController::PlayerPrefsGet("Gold"));
    }
};

TEST_F(ClaimPanelTest, PendingAwardsAreShownStoredAndPaidOnce) {
    // Paying the Hat_0 award depends on this row, so the table is set before the claim.
    SetTable("EquipTemplate", {{"Hat_0", "", "", "", "", "Hat", "equip_Hat_0", "type_Hat", ""}});
    grove::ClaimPanel* box = MakeBox();
    box->SetClaimPanel(Awards());
    ASSERT_EQ(box->lis_AwardItems.size(), 3u) << "equipment is shown and paid like the rest";
    EXPECT_EQ(box->lis_AwardItems[1]->tx_count->text, "x" + grove::LargeNumberController::ToText(1500));
    // The stored key marks the awards as pending. It exists from the moment they are shown and
    // must be gone after the claim, or they could be paid a second time.
    EXPECT_FALSE(grove::GamePlayerPrefs::GetString(grove::ClaimPanel::CLAIMAWARD).empty());

    box->OnClickClaim();
    EXPECT_EQ(Diamonds(), 5);
    EXPECT_EQ(Gold(), grove::LargeNumberController::ToText(1500)) << "1000 + 500 and nothing else";
    EXPECT_FALSE(grove::GamePlayerPrefs::HasKey(grove::ClaimPanel::CLAIMAWARD));
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_TRUE(box->lis_AwardItems.empty());
    auto hats = grove::EquipManager::Instance()->GetEquipByKey("Hat_0");
    ASSERT_EQ(hats.size(), 1u) << "the item award arrives in the inventory";
    EXPECT_EQ(hats[0]->level, 1);
    EXPECT_EQ(hats[0]->quality, 0);
}

TEST_F(ClaimPanelTest, TheDebugKeyPaysAgainOnlyWithDebugKeys) {
    grove::ClaimPanel* box = MakeBox();
    box->SetClaimPanel(Awards());
    // Update is called directly, so the test opens the input frame itself and presses the key
    // inside it. With debug keys off, the press must leave diamonds and gold at zero.
    engine::Input::BeginFrame();
    engine::Input::KeyDown("f");
    box->Update();
    EXPECT_EQ(Diamonds(), 0) << "a phone build has no keyboard hooks";
    EXPECT_EQ(Gold(), "0");

    engine::Input::SetDebugKeys(true);
    // A new frame and a new press, now with debug keys on, make this Update pay the 5 diamonds
    // while the three shown awards remain.
    engine::Input::BeginFrame();
    engine::Input::KeyDown("f");
    box->Update();
    EXPECT_EQ(Diamonds(), 5);
    EXPECT_EQ(box->lis_AwardItems.size(), 3u) << "the awards stay pending";
}

TEST_F(ClaimPanelTest, ABoxWithNothingStoredHidesItself) {
    grove::ClaimPanel* box = MakeBox();
    // SetClaimPanel was not called, so no awards were stored; one frame is enough for the box to
    // switch itself off.
    StepFrames(1);
    EXPECT_FALSE(box->gameObject()->activeSelf());
}

}  // namespace

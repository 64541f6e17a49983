/*
 * Works the equipment windows by finger at two screen sizes: the list with its slots, the item
 * window, salvage, merging and the claim box. SetUp raises the level until equipment is unlocked;
 * a test then gives items, gold or blueprints, opens a window and taps its buttons. After each
 * step both the widgets and the EquipManager behind them are checked, so a window that looks right
 * but changes nothing fails too. Windows are found under the Canvas_Open layer, and a pointer to
 * one is good only until that window closes.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/config/DrawTemplate.h"
#include "game/config/EquipTemplate.h"
#include "game/equip/BtnBarEquip.h"
#include "game/equip/BtnEquipPanel.h"
#include "game/equip/EquipDataPanel.h"
#include "game/equip/EquipItem.h"
#include "game/equip/EquipPanel.h"
#include "game/equip/MergePanel.h"
#include "game/equip/SalvagePanel.h"
#include "game/goals/AwardItem.h"
#include "game/goals/ClaimPanel.h"
#include "game/goals/LevelPanel.h"
#include "game/rules/EquipManager.h"
#include "game/save/CurrencyLargeNumber.h"
#include "game/save/LargeNumberController.h"
#include "game/world/WorldLinks.h"

namespace grove {
namespace {

// The equipment screens in the running game, worked with the finger; with GROVE_SCREENSHOT_DIR
// set every window is also saved as a picture at the screen size of the parameter.
class EquipScreensTest : public testing::WorldFixture, public ::testing::WithParamInterface<glm::ivec2> {
  protected:
    // Drawing is switched on before the game starts, so the interface is laid out for the tested
    // size from the beginning. The half second at the end lets the main screen react to the new
    // level.
    void SetUp() override {
        WorldFixture::SetUp();
        StartDrawing(GetParam().x, GetParam().y);
        StartGame();
        SetLevel(EquipManager::UnlockLevel());
        AdvanceSeconds(0.5);
    }
    std::string Size() const { return std::to_string(GetParam().x) + "x" + std::to_string(GetParam().y); }
    // The game moves on by 0.6 s whether or not a picture is saved, so later steps may rely on
    // opened windows having settled.
    void Picture(const std::string& name) {
        AdvanceSeconds(0.6);  // past the opening pop
        Shot("equip_" + name + "_" + Size());
    }
    // Presses at the object's own position, converted to screen pixels, and then plays 0.1 s so
    // the click is worked off. The assertion leaves this helper but not the calling test, which
    // carries on after a failure.
    void TapAt(const engine::Transform* t) {
        ASSERT_NE(t, nullptr);
        Press(engine::CanvasRenderer::ToScreen(t->position()));
        Release();
        AdvanceSeconds(0.1);
    }
    template <class B>
    void TapOn(const engine::Ref<B>& target) {
        // An empty reference has to be caught here, before its transform is read.
        ASSERT_TRUE(target.get());
        TapAt(target->transform());
    }
    static EquipManager& Equip() { return *EquipManager::Instance(); }
    // The defaults give the plainest item, level 1 and quality 0; quality counts from 0.
    static EquipManager::Item Give(const char* key, int level = 1, int quality = 0) {
        return Equip().AddEquip(EquipTemplate::Tem(std::string(key)), level, quality, 1);
    }
    // Spends whatever is there before adding, so the counter ends at exactly this amount whatever
    // was earned earlier. Without a gold counter it does nothing.
    static void SetGold(int gold) {
        if (CurrencyLargeNumber* counter = CurrencyLargeNumber::Instance(LargeNumberType::Gold)) {
            counter->Use(counter->lis_Scientifics);
            counter->Add(gold);
        }
    }
    template <class T>
    static T* Open() {
        // Gives null both when the layer is missing and when no such window is open, which lets
        // the tests use it to check that a window has closed.
        engine::GameObject* layer = engine::SceneManager::Find("UICanva/Canvas_Open");
        return layer ? layer->GetComponentInChildren<T>() : nullptr;
    }
    // The visible tiles under a list, and whether each shows its icon.
    static std::vector<EquipItem*> Tiles(engine::Transform* list) {
        std::vector<EquipItem*> out;
        // Passing false leaves out inactive tiles. Tiles marked for destruction can still hang in
        // the tree after a list was rebuilt, and counting them would give too many.
        for (EquipItem* tile : list->gameObject()->GetComponentsInChildren<EquipItem>(false))
            if (!tile->gameObject()->isDestroying()) out.push_back(tile);
        return out;
    }
    // False when the image is missing as well as when it has no sprite.
    static bool ShowsIcon(const EquipItem& tile) { return tile.img_icon && tile.img_icon->sprite(); }
};

TEST_P(EquipScreensTest, TheEquipmentWindowShowsTheItemsTheSlotsAndTheBlueprints) {
    ASSERT_TRUE(BtnEquipPanel::Instance);
    // Together with the three starting weapons, one of them worn, this makes the four tiles
    // expected in the list: 3 - 1 + 2.
    Give("Hat_0", 4);
    Give("Shoe_0", 2, 1);
    EquipManager::AddDrawing(EquipType::Hat, 5);
    EquipManager::AddDrawing(EquipType::Weapon, 2);
    if (GetParam().x < GetParam().y)
        TapOn(BtnEquipPanel::Instance->btn_self);
    else
        BtnEquipPanel::Instance->OnClickSelf();  // the main screen's landscape layout is not tested here
    AdvanceSeconds(0.1);
    EquipPanel* panel = Open<EquipPanel>();
    ASSERT_NE(panel, nullptr);
    Picture("panel");
    // The worn weapon sits in its slot, not in the list.
    std::vector<EquipItem*> listed = Tiles(panel->tran_Equips.get());
    EXPECT_EQ(listed.size(), 4u) << "two spare weapons, the hat and the shoe";
    for (EquipItem* tile : listed) EXPECT_TRUE(ShowsIcon(*tile));
    std::vector<EquipItem*> drawings = Tiles(panel->tran_Drawings.get());
    // Blueprints were added for hats and weapons, so two kinds show. The shoe blueprint added
    // further down makes it three while the window stays open.
    EXPECT_EQ(drawings.size(), 2u) << "only kinds with blueprints";
    for (EquipItem* tile : drawings) EXPECT_TRUE(ShowsIcon(*tile));
    // Counting the filled slots also proves that the checks inside the loop ran at all; with every
    // slot empty they would be passed over in silence.
    int filled = 0;
    for (auto& slot : panel->Btn_Equips)
        if (slot->equipItem && slot->equipItem->gameObject()->activeSelf()) {
            ++filled;
            EXPECT_EQ(slot->en_EquipType, EquipType::Weapon);
            EXPECT_TRUE(ShowsIcon(*slot->equipItem));
        }
    EXPECT_EQ(filled, 1);

    // A blueprint picked up meanwhile shows at once.
    EquipManager::AddDrawing(EquipType::Shoe, 1);
    StepFrames(1);
    EXPECT_EQ(Tiles(panel->tran_Drawings.get()).size(), 3u);
}

TEST_P(EquipScreensTest, TheItemWindowWearsUpgradesAndSalvages) {
    // The numbers are chosen for one upgrade and no more: the step from level 3 costs 300 gold and
    // 6 blueprints, and the hat starts with 350 and 6.
    auto hat = Give("Hat_0", 3, 1);
    SetGold(350);
    EquipManager::AddDrawing(EquipType::Hat, 6);
    EquipDataPanel::Open(hat);
    AdvanceSeconds(0.1);
    EquipDataPanel* panel = Open<EquipDataPanel>();
    ASSERT_NE(panel, nullptr);
    Picture("item");
    EXPECT_TRUE(panel->b_CanUpgrade);
    EXPECT_EQ(panel->tx_drawing->text, "6/6");
    EXPECT_EQ(panel->tx_gold->text, "350/300");
    EXPECT_EQ(panel->tx_range->text, "+1.8") << "0.2 x level 3 x coefficient 3 of quality 1";
    EXPECT_TRUE(ShowsIcon(*panel->equipItem));
    EXPECT_TRUE(panel->img_Draw->sprite());
    EXPECT_FALSE(panel->attributeDatas[0].go_Lock->activeSelf()) << "quality 1 switches on the first effect";
    EXPECT_TRUE(panel->attributeDatas[1].go_Lock->activeSelf());

    // This button buys as many levels as can be paid for. After the first, 50 gold and no
    // blueprints remain, so it stops at level 4.
    TapOn(panel->btn_MaxLevel);
    // The window works on the very item that Give returned, so the new level can be read from it
    // without asking the inventory.
    EXPECT_EQ(hat->level, 4) << "350 gold pay for one level from 3";
    EXPECT_FALSE(panel->b_CanUpgrade);
    // Only the opening colour tag is looked for: it marks an amount that is not enough.
    EXPECT_NE(panel->tx_gold->text.find("<color=#FF0000>"), std::string::npos);
    EXPECT_TRUE(panel->go_Mask_Upgrade->activeSelf());

    TapOn(panel->btn_Equip);
    EXPECT_TRUE(Equip().IsUseing(*hat));
    AdvanceSeconds(0.6);
    EXPECT_EQ(Open<EquipDataPanel>(), nullptr) << "wearing closes the window";

    EquipDataPanel::Open(hat);
    AdvanceSeconds(0.6);
    // The first window is gone, so the pointer has to be fetched again; the old one must not be
    // used past this point.
    panel = Open<EquipDataPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->btn_Unequip->gameObject()->activeSelf());
    EXPECT_FALSE(panel->btn_Equip->gameObject()->activeSelf());
    TapOn(panel->btn_rest);
    AdvanceSeconds(0.6);
    SalvagePanel* salvage = Open<SalvagePanel>();
    ASSERT_NE(salvage, nullptr);
    Picture("salvage");
    // The refund covers more than the last step, which cost 300 gold and 6 blueprints: it gives
    // back the earlier steps as well, 600 and 12 for a hat at level 4.
    EXPECT_EQ(salvage->tx_gold->text, "+" + LargeNumberController::ToText(600));
    EXPECT_EQ(salvage->tx_drawing->text, "+12");
    EXPECT_EQ(salvage->equipItem_2->tx_level->text, "lv.1");
    EXPECT_TRUE(salvage->img_drawing->sprite());
    TapOn(salvage->btn_Salvage);
    // Salvaging keeps the hat and sets it back to level 1.
    EXPECT_EQ(hat->level, 1);
    // The six blueprints from the start went into the upgrade, so the count is 6 - 6 + 12 = 12.
    EXPECT_EQ(EquipManager::GetDrawingCount(EquipType::Hat), 12);
}

TEST_P(EquipScreensTest, TheMergeWindowChoosesThreeAndMerges) {
    Give("Hat_0", 2);
    Give("Hat_0", 5);
    Give("Hat_0", 3);
    // The same kind at a higher quality, to show that it cannot be mixed into a merge of quality 0
    // hats.
    auto better = Give("Hat_0", 1, 1);
    MergePanel* panel = MergePanel::Open();
    AdvanceSeconds(0.6);
    ASSERT_NE(panel, nullptr);
    Picture("merge");
    // Picks the tiles of the three mergeable hats in the order the window holds them, which need
    // not be the order in which they were given.
    auto hats = [&] {
        std::vector<EquipItem*> out;
        for (auto& ref : panel->equipItems)
            if (EquipItem* t = ref.get(); t && t->equipData->key == "Hat_0" && t->equipData->quality == 0)
                out.push_back(t);
        return out;
    };
    // The kind filter folds open and shows one kind, then all again.
    TapOn(panel->btn_Filter);
    AdvanceSeconds(0.5);
    EXPECT_TRUE(panel->b_openFilter);
    auto toggle = [&](const char* name) {
        return engine::SceneManager::FindInChildren(panel->tran_TypeList->gameObject(), name)->transform();
    };
    TapAt(toggle("Toggle_Weapon"));
    // Goes through all tiles, hidden ones too, so both sides are checked: weapons are shown and
    // everything else is not.
    for (auto& ref : panel->equipItems)
        EXPECT_EQ(ref->gameObject()->activeSelf(), ref->equipData->equipType() == EquipType::Weapon);
    TapAt(toggle("Toggle_All"));
    for (auto& ref : panel->equipItems) EXPECT_TRUE(ref->gameObject()->activeSelf());
    TapOn(panel->btn_Filter);
    AdvanceSeconds(0.5);
    EXPECT_FALSE(panel->b_openFilter);

    std::vector<EquipItem*> chosen = hats();
    ASSERT_EQ(chosen.size(), 3u);
    TapAt(chosen[0]->transform());
    // The first choice fixes what can be merged. Tiles of other kinds disappear, while the hat of
    // quality 1 stays visible but locked.
    for (auto& ref : panel->equipItems) {
        EquipItem* t = ref.get();
        EXPECT_EQ(t->gameObject()->activeSelf(), t->equipData->equipType() == EquipType::Hat);
        if (t->equipData == better) {
            EXPECT_TRUE(t->b_lock) << "another quality is locked";
        }
    }
    TapAt(chosen[1]->transform());
    TapAt(chosen[2]->transform());
    // The merge button appears once the third hat is chosen.
    EXPECT_TRUE(panel->btn_Merge->gameObject()->activeSelf());
    Picture("merge_chosen");
    // The third hat chosen sits in this slot. Tapping the slot gives it back, and the same tile
    // can then be chosen again.
    TapOn(panel->equipItem_select_2);
    EXPECT_FALSE(panel->btn_Merge->gameObject()->activeSelf()) << "slot 2 is free again";
    EXPECT_FALSE(chosen[2]->b_select);
    TapAt(chosen[2]->transform());
    TapOn(panel->btn_Merge);
    auto owned = Equip().GetEquipByType(EquipType::Hat);
    // Four hats become two: the merged one and the better one, which was left alone. Both now have
    // quality 1.
    ASSERT_EQ(owned.size(), 2u);
    int level = 0;
    for (const auto& d : owned) {
        EXPECT_EQ(d->quality, 1);
        level = std::max(level, d->level);
    }
    // The merged hat keeps the highest level of 2, 5 and 3. The untouched one is at level 1, so
    // the maximum has to come from the merge.
    EXPECT_EQ(level, 5);
    EXPECT_FALSE(panel->btn_Merge->gameObject()->activeSelf());
}

TEST_P(EquipScreensTest, ABlueprintFliesToTheButtonAndLevelUpItemsShowInTheirWindow) {
    ASSERT_TRUE(BtnEquipPanel::Instance);
    // The start point lies away from the button, so there is a way to fly. The blueprint is
    // counted at once, while its particle is still on the move.
    WorldLinks::AddDrawing(EquipType::Pet, 1,
                           BtnEquipPanel::Instance->transform()->position() + glm::vec3(200, 300, 0));
    EXPECT_EQ(EquipManager::GetDrawingCount(EquipType::Pet), 1);
    engine::ParticleSystem* ps = BtnEquipPanel::Instance->ps_Draw.get();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->particleCount(), 1);

    // The items a level brings are not fixed here, so the inventory is counted before and after,
    // and the window has to show as many tiles as were added.
    size_t before = Equip().GetEquipAll().size();
    LevelPanel::AddLevel();
    Picture("levelup");
    EXPECT_GT(Equip().GetEquipAll().size(), before) << "the level's item arrived";
    engine::GameObject* layer = engine::SceneManager::Find("UICanva/Canvas_Open");
    int shown = 0;
    for (EquipItem* tile : layer->GetComponentsInChildren<EquipItem>(false)) {
        EXPECT_TRUE(ShowsIcon(*tile));
        ++shown;
    }
    EXPECT_EQ(static_cast<size_t>(shown), Equip().GetEquipAll().size() - before);
}

TEST_P(EquipScreensTest, TheClaimBoxShowsEachAwardsOwnIconAndPaysItemsAndBlueprints) {
    ClaimPanel* box = ClaimPanel::Instance.get();
    ASSERT_NE(box, nullptr);
    // Fills just the type and the count. A blueprint also needs its equipment kind and an item its
    // key, which are set below.
    auto award = [](TaskAwardType type, double count) {
        TaskAwardData d;
        d.taskAwardType = type;
        d.Count = count;
        return d;
    };
    TaskAwardData drawing = award(TaskAwardType::Drawing, 3);
    drawing.equipType = EquipType::Hat;
    TaskAwardData item = award(TaskAwardType::Equit, 1);
    item.str_EquitKey = "Shoe_0";
    box->SetClaimPanel(
        {award(TaskAwardType::Diamond, 5), award(TaskAwardType::LargeNumber, 100), drawing, item});
    Picture("claim");
    // One entry for each award, in the order given; the checks below rely on these positions.
    ASSERT_EQ(box->lis_AwardItems.size(), 4u);
    const char* icons[] = {"Diamond", "Gold", "drawing_Hat"};
    // The first three awards have a plain icon, named after the currency or the blueprint's kind.
    // The fourth is an item and shows an equipment tile instead.
    for (int i = 0; i < 3; ++i) {
        AwardItem* a = box->lis_AwardItems[static_cast<size_t>(i)].get();
        ASSERT_TRUE(a->img_Icon && a->img_Icon->sprite());
        EXPECT_EQ(a->img_Icon->sprite()->name, icons[i]);
    }
    EquipItem* tile = box->lis_AwardItems[3]->equipItem->GetComponent<EquipItem>();
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->gameObject()->activeSelf());
    EXPECT_TRUE(ShowsIcon(*tile));
    // The shoe on the tile is for display; the inventory must stay without it until the claim.
    EXPECT_TRUE(Equip().GetEquipByKey("Shoe_0").empty()) << "shown, not yet paid";

    if (GetParam().x < GetParam().y)
        TapOn(box->btn_claim);
    else
        box->OnClickClaim();  // the main screen's landscape layout is not tested here
    // One shoe, so claiming paid the item exactly once.
    EXPECT_EQ(Equip().GetEquipByKey("Shoe_0").size(), 1u);
    EXPECT_EQ(EquipManager::GetDrawingCount(EquipType::Hat), 3);
    Picture("main");
}

// Runs each test of the suite once for the portrait and once for the landscape size.
INSTANTIATE_TEST_SUITE_P(Screens, EquipScreensTest,
                         ::testing::Values(glm::ivec2{540, 960}, glm::ivec2{1280, 720}),
                         [](const auto& info) {
                             // Ends up in the test's name, where the two sizes have to give
                             // different texts made of letters and digits.
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace grove

// Spending gold in the running game through its windows: a material upgrade and its drops, the
// tutorial on the upgrade screens, a character gain and what it changes, the backpack snapshot,
// and pictures of the three windows.
#include <gtest/gtest.h>

#include <algorithm>

#include "WorldFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/config/CharacterGainTemplate.h"
#include "game/config/GainTemplate.h"
#include "game/config/TreeTemplate.h"
#include "game/rules/CharacterGains.h"
#include "game/rules/DataManager.h"
#include "game/save/CurrencyLargeNumber.h"
#include "game/save/LargeNumberController.h"
#include "game/ui/GuidePanel.h"
#include "game/ui/ListScrollRect.h"
#include "game/ui/UITool.h"
#include "game/upgrades/BackpackItem.h"
#include "game/upgrades/BackpackPanel.h"
#include "game/upgrades/BtnBackpackPanel.h"
#include "game/upgrades/BtnCharacterPanel.h"
#include "game/upgrades/BtnUpgradePanel.h"
#include "game/upgrades/CharacterItem.h"
#include "game/upgrades/CharacterPanel.h"
#include "game/upgrades/UpgradeCanUp.h"
#include "game/upgrades/UpgradeItem.h"
#include "game/upgrades/UpgradePanel.h"
#include "game/world/EquipProb.h"
#include "game/world/Tree.h"

namespace grove::testing {
namespace {

// Starts the game with drawing on and the tutorial past its steps, and gives the tests helpers
// that find windows and rows and tap them by their place on the screen. Purchases are checked
// twice where possible: in what the window shows, and in the levels, gold or gains that the rules
// keep.
class UpgradeScenarioTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        StartDrawing();
        StartGame();
        // Past the tutorials, whose finger would take the taps (a test of them sets its own step).
        SetGuide(4);
    }
    // The step is reached by adding the difference to the stored count, so it can also go back:
    // from 4 to 2 it adds -2.
    static void SetGuide(int step) {
        Archives::AddArchiveCount(ArchivesType::Guide,
                                  step - Archives::GetArchiveCount(ArchivesType::Guide, 0), "null");
    }
    static CurrencyLargeNumber* Gold() { return CurrencyLargeNumber::Instance(LargeNumberType::Gold); }
    static double GoldNow() { return Gold()->lis_Scientifics.GetDouble(); }
    static void GiveGold(int gold) { Gold()->Add(gold); }
    // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre of the rectangle.
    static glm::vec2 ScreenOf(const engine::Component& c) {
        auto corners = c.gameObject()->transformAs<engine::RectTransform>()->GetWorldCorners();
        return engine::CanvasRenderer::ToScreen(0.5f * (corners[0] + corners[2]));
    }
    // A tap like a finger's, then the window's opening or closing.
    void TapOn(const engine::Component& c, double settle = 0.6) {
        // The press goes to a point and not to the component, so whatever lies on top there takes
        // it. Tests that must not depend on the layout invoke onClick directly instead.
        Press(ScreenOf(c));
        Release();
        AdvanceSeconds(settle);
    }
    // Returns the first direct child of the window layer that has a T, without asking whether it
    // is active. Tests that expect null after closing therefore need the window to have left the
    // layer. The layer itself must exist when this is called.
    template <class T>
    static T* Window() {
        engine::GameObject* layer = engine::SceneManager::Find("UICanva/Canvas_Open");
        for (engine::Transform* child : layer->transform()->children())
            if (auto* panel = child->gameObject()->GetComponent<T>()) return panel;
        return nullptr;
    }
    // Finds a row by the key of its data. Entries whose row is gone, hidden or without data are
    // passed over, so null can also mean that the row exists but is not on show.
    static UpgradeItem* Row(UpgradePanel& panel, const std::string& tree) {
        for (auto& [index, ref] : panel.mDic_UpgradeItem)
            if (UpgradeItem* row = ref.get(); row && row->gameObject()->activeInHierarchy() &&
                                              row->propUIData && row->propUIData->key == tree)
                return row;
        return nullptr;
    }
    // An object under a hidden parent counts as not shown, and so does an empty reference.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    // Drops of `material` that one harvest of a fresh oak throws.
    int DropsOfOneOak(const std::string& material) {
        Tree* tree = map()->CreateTree(TreeTemplate::Tem("tree_oak"), MoveType::None, {2, 0, 2}, {1, 1, 1});
        // The size before the split marks where this tree's drops begin, so drops left by earlier
        // trees are not counted. This relies on TreeSplit adding to the end of the list.
        size_t before = map()->lis_SaveBranchData.size();
        map()->TreeSplit(*tree);
        int n = 0;
        for (size_t i = before; i < map()->lis_SaveBranchData.size(); ++i)
            n += map()->lis_SaveBranchData[i].tempKey == material;
        return n;
    }
};

TEST_F(UpgradeScenarioTest, BuyingTheOakUpgradeThroughTheWindowMakesEachOakDropTwo) {
    // The count at the first level is the baseline for the last line of the test, where the same
    // harvest must give two.
    EXPECT_EQ(DropsOfOneOak("branch0"), 1);
    BtnUpgradePanel* button = BtnUpgradePanel::Instance.get();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(Shown(button->go_Tips));
    GiveGold(300);
    // The dot has to appear from the gold alone, before the window has ever been opened.
    EXPECT_TRUE(Shown(button->go_Tips));

    TapOn(*button->btn_self);
    UpgradePanel* panel = Window<UpgradePanel>();
    ASSERT_NE(panel, nullptr);
    Shot("upgrade_panel_540x960");
    UpgradeItem* oak = Row(*panel, "tree_oak");
    ASSERT_NE(oak, nullptr);
    EXPECT_EQ(oak->tx_price->text, "160");
    EXPECT_TRUE(Shown(oak->go_CanUp));
    EXPECT_TRUE(Shown(oak->go_btn_upgrade));
    // The birch is still locked: only its unlock level shows.
    UpgradeItem* birch = Row(*panel, "tree_birch");
    ASSERT_NE(birch, nullptr);
    EXPECT_TRUE(Shown(birch->go_ununlocked));
    EXPECT_FALSE(Shown(birch->go_unlocked));
    EXPECT_EQ(birch->tx_unlock->text, "Unlocks at Lv.2");
    // The window singles out one upgrade to buy. Only the oak is both unlocked and affordable
    // here, so it must be the oak, and the purchase goes through this box and not through the
    // row's own button.
    ASSERT_TRUE(Shown(panel->upgradeCanUp->gameObject()));
    EXPECT_EQ(panel->upgradeCanUp->propUIData->key, "tree_oak");

    TapOn(*panel->upgradeCanUp->btn_upgrade, 0.1);
    EXPECT_EQ(DataManager::GetBranchLevel(BranchType::branch0), 2);
    // 300 gold less the price of 160.
    EXPECT_EQ(GoldNow(), 140);
    // The row follows: the next price (6 x 160), in red since 140 gold is short of it.
    EXPECT_EQ(oak->tx_level->text, "Lv.2");
    EXPECT_EQ(oak->tx_price->text, "<color=#FF0000>960</color>");
    EXPECT_FALSE(Shown(oak->go_CanUp));
    // With 140 gold nothing can be bought any more, so the suggestion and the dot on the main
    // button have to go out along with the row's own marker.
    EXPECT_FALSE(Shown(panel->upgradeCanUp->gameObject()));
    EXPECT_FALSE(Shown(button->go_Tips));

    // A second tap on the main button while the window is open opens nothing more.
    button->btn_self->onClick().Invoke();
    // A single close must empty the layer. Had the extra click above opened a second window, it
    // would still be found here.
    TapOn(*panel->btn_close);
    EXPECT_EQ(Window<UpgradePanel>(), nullptr);
    // Opening once more shows that the guard against a second window ends when the first one
    // closes.
    TapOn(*button->btn_self);
    EXPECT_NE(Window<UpgradePanel>(), nullptr);

    EXPECT_EQ(DropsOfOneOak("branch0"), 2);
}

TEST_F(UpgradeScenarioTest, AMaterialAtTheCapShowsTheMaximumAndSellsNothing) {
    // Adding 6 less the present level lands on 6, the cap, wherever the level stands: from 1 it
    // adds 5.
    Archives::AddArchiveCount(ArchivesType::BranchLevel, "branch0",
                              6 - DataManager::GetBranchLevel(BranchType::branch0), "null");
    GiveGold(1000000);
    TapOn(*BtnUpgradePanel::Instance->btn_self);
    UpgradePanel* panel = Window<UpgradePanel>();
    ASSERT_NE(panel, nullptr);
    UpgradeItem* oak = Row(*panel, "tree_oak");
    ASSERT_NE(oak, nullptr);
    // Of the three button states only the maximum one may show. A million gold rules out a lack of
    // money as the reason that nothing is for sale.
    EXPECT_FALSE(Shown(oak->go_btn_upgrade));
    EXPECT_TRUE(Shown(oak->go_max_btn_upgrade));
    EXPECT_FALSE(Shown(oak->go_un_btn_upgrade));
    // The button is hidden and cannot be tapped, so its handler is called directly. It has to
    // refuse by itself and leave both level and gold alone.
    oak->OnClickUpgrade();
    EXPECT_EQ(DataManager::GetBranchLevel(BranchType::branch0), 6);
    EXPECT_EQ(GoldNow(), 1000000);
    // Nothing else is unlocked at level 1: no best buy, no dot.
    EXPECT_FALSE(Shown(panel->upgradeCanUp->gameObject()));
    EXPECT_FALSE(Shown(BtnUpgradePanel::Instance->go_Tips));
}

TEST_F(UpgradeScenarioTest, TheTutorialGoesFromTheMainButtonToTheRowAndEndsWithTheFirstUpgrade) {
    // SetUp has put the tutorial at step 4, so it is moved back to the step that points at the
    // upgrade button.
    SetGuide(2);
    GiveGold(300);
    SetLevel(2);
    // The guide is expected to be pointing as soon as this returns, with no frame in between, so
    // step, gold and level are all set before it.
    map()->MapLevelUp();
    GuidePanel* guide = GuidePanel::Instance.get();
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(guide->b_Guideing);
    // guide_model is the real button that the finger points at, while guide_btn is the one to tap.
    // The model moves from the main button to the oak row's button as the step goes from 2 to 3,
    // and the purchase brings it to 4.
    EXPECT_EQ(guide->guide_model.get(), BtnUpgradePanel::Instance->btn_self.get());

    // Only the guided button takes the tap: the finger's copy of it.
    TapOn(*guide->guide_btn);
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::Guide, 0), 3);
    UpgradePanel* panel = Window<UpgradePanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(guide->b_Guideing);
    UpgradeItem* oak = Row(*panel, "tree_oak");
    ASSERT_NE(oak, nullptr);
    EXPECT_EQ(guide->guide_model.get(), oak->btn_upgrade.get());

    TapOn(*guide->guide_btn, 0.1);
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::Guide, 0), 4);
    EXPECT_EQ(DataManager::GetBranchLevel(BranchType::branch0), 2);
    // After the purchase 140 gold is left, too little for the next price. This gift makes an
    // upgrade affordable again, so the guide stays away because the tutorial is over and not
    // because gold is short.
    GiveGold(10000);
    StepFrames(2);
    EXPECT_FALSE(guide->b_Guideing);
}

TEST_F(UpgradeScenarioTest, TheCharacterWindowSellsTheNextStepAndTheGainWidensTheCollectRange) {
    BtnCharacterPanel* button = engine::SceneManager::FindObjectOfType<BtnCharacterPanel>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(Shown(button->go_unlock));
    // While the lock is showing, the tap must open nothing.
    TapOn(*button->btn_self);
    EXPECT_EQ(Window<CharacterPanel>(), nullptr);

    // The first step widens the collect range.
    ASSERT_GE(CharacterGains::Steps().size(), 1u);
    ASSERT_EQ(CharacterGains::Steps()[0]->gainTemp->gainType, GainType::CollectRange);
    // The level comes from the step itself, so the test still holds if the table moves the unlock
    // level.
    SetLevel(CharacterGains::Steps()[0]->unlockLevel);
    StepFrames(1);
    EXPECT_FALSE(Shown(button->go_unlock));
    GiveGold(100000);
    EXPECT_TRUE(Shown(button->go_Tips));

    // Read before the purchase, because the check below is on the growth of the radius and not on
    // its full size.
    float radiusBefore = EquipProbCollectRange::Instance->Radius();
    TapOn(*button->btn_self, 1.0);
    CharacterPanel* panel = Window<CharacterPanel>();
    ASSERT_NE(panel, nullptr);
    Shot("character_panel_540x960");
    // Looks for the visible item that holds the very step that would be sold next. A match does
    // not stop the loop, so if several matched the last would be used.
    CharacterItem* next = nullptr;
    for (auto& [index, ref] : panel->mDic_QualityItem)
        if (CharacterItem* item = ref.get();
            item && item->temp_gainData == CharacterGains::Next() && item->gameObject()->activeInHierarchy())
            next = item;
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(Shown(next->go_Unlock));
    EXPECT_TRUE(Shown(next->go_CanUp));
    TapOn(*next->btn_Upgrade, 0.8);

    EXPECT_EQ(CharacterGains::Bought(), 1);
    int effect = CharacterGains::Steps()[0]->AddEffect;
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::Gain, "CollectRange", 0), effect);
    EquipProbCollectRange* probe = EquipProbCollectRange::Instance.get();
    // The radius grows by coefficient x effect / 10, so an effect of 5 would add half the
    // coefficient. The small tolerance allows for float rounding.
    EXPECT_NEAR(probe->Radius() - radiusBefore, probe->coefficient * static_cast<float>(effect) / 10.0f,
                1e-5f);
    // The collider has to be resized too, not just the computed radius.
    EXPECT_NEAR(probe->capsuleCollider->radius(), probe->Radius(), 1e-5f);
}

// The walk is stride x speed: the first speed step, after the first stride, is a sixth faster.
TEST_F(UpgradeScenarioTest, TheFirstStrideAndSpeedStepsMakeTheCharacterWalkVisiblyFaster) {
    PlayerMove* walker = player();
    float before = walker->f_movementSpeed;
    const auto& steps = CharacterGains::Steps();
    auto speed = std::find_if(steps.begin(), steps.end(),
                              [](const auto& s) { return s->gainTemp->gainType == GainType::Speed; });
    ASSERT_NE(speed, steps.end());
    // Steps are bought in order, so the level is set for the speed step, and the steps before it
    // must be unlocked at that level as well.
    SetLevel((*speed)->unlockLevel);
    GiveGold(1000000);
    // BuyNext sells whatever step comes next, so everything up to the speed step is bought, and <=
    // includes that step itself.
    for (auto step = steps.begin(); step <= speed; ++step) ASSERT_TRUE(CharacterGains::BuyNext());
    // A sixth faster is a factor of about 1.167, so the bound of 1.15 lies just below it.
    EXPECT_GT(walker->f_movementSpeed, 1.15f * before);
}

TEST_F(UpgradeScenarioTest, TheBackpackShowsWhatIsCarriedInTableOrderAsItWasWhenOpened) {
    BtnBackpackPanel* button = engine::SceneManager::FindObjectOfType<BtnBackpackPanel>();
    ASSERT_NE(button, nullptr);
    TapOn(*button->btn_self);
    BackpackPanel* panel = Window<BackpackPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Shown(panel->go_Empty));
    EXPECT_EQ(panel->tran_List->children().size(), 1u);  // only the template
    TapOn(*panel->btn_close);

    // branch2 is added before branch0, so finding 12 ahead of 3 proves that the list follows the
    // table and not the order of gathering.
    Archives::AddArchiveCount(ArchivesType::PropCount, "branch2", 3, "null");
    Archives::AddArchiveCount(ArchivesType::PropCount, "branch0", 12, "null");
    TapOn(*button->btn_self);
    // The window is looked up again because the earlier pointer belongs to the one that was
    // closed.
    panel = Window<BackpackPanel>();
    ASSERT_NE(panel, nullptr);
    Shot("backpack_panel_540x960");
    std::vector<std::string> counts;
    // The template stays in the list as an inactive child, so only active items are counted.
    for (engine::Transform* child : panel->tran_List->children())
        if (auto* item = child->gameObject()->GetComponent<BackpackItem>();
            item && child->gameObject()->activeSelf())
            counts.push_back(item->tx_count->text);
    EXPECT_EQ(counts, (std::vector<std::string>{"12", "3"}));
    EXPECT_FALSE(Shown(panel->go_Empty));
    Archives::AddArchiveCount(ArchivesType::PropCount, "branch0", 5, "null");
    StepFrames(2);
    // Index 0 is the template, so the first real item is at 1. 17 are carried by now, but the open
    // window must keep showing 12.
    auto* first = panel->tran_List->children()[1]->gameObject()->GetComponent<BackpackItem>();
    EXPECT_EQ(first->tx_count->text, "12");
}

// In a landscape window every spending window stays on the screen with its close button.
TEST_F(UpgradeScenarioTest, TheWindowsFitALandscapeScreen) {
    // SetUp has already started drawing at another size, so both the screen and the drawing are
    // set to landscape here.
    engine::Screen::SetSize(1280, 720);
    StartDrawing(1280, 720);
    // The character window does not open while it is locked, so the level has to be high enough
    // for all three windows. The gold and the carried material give them something to show.
    SetLevel(9);
    GiveGold(5000);
    Archives::AddArchiveCount(ArchivesType::PropCount, "branch0", 7, "null");
    StepFrames(2);
    auto onScreen = [](const engine::Component& c) {
        auto corners = c.gameObject()->transformAs<engine::RectTransform>()->GetWorldCorners();
        // Every corner has to lie within 1280 x 720, with half a pixel allowed for rounding: an x
        // of -0.3 passes and -0.6 fails.
        for (const glm::vec3& corner : corners) {
            glm::vec2 p = engine::CanvasRenderer::ToScreen(corner);
            if (p.x < -0.5f || p.y < -0.5f || p.x > 1280.5f || p.y > 720.5f) return false;
        }
        return true;
    };
    // The main-screen buttons' places in landscape belong to the canvas scaling, so the windows are
    // opened by the buttons' own clicks.
    auto check = [&](engine::Button& open, const std::string& shot, auto window) {
        open.onClick().Invoke();
        AdvanceSeconds(0.6);
        // The lookup is passed as a function because the window exists only after the click above.
        UITool* panel = window();
        // A failed ASSERT leaves only this lambda, so the remaining windows are still checked.
        ASSERT_NE(panel, nullptr) << shot;
        Shot(shot);
        engine::Transform* frame = panel->transform()->Find("Window");
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(onScreen(*frame)) << shot;
        engine::Transform* close = frame->Find("btn_close");
        ASSERT_NE(close, nullptr);
        EXPECT_TRUE(onScreen(*close)) << shot;
        // Each window is closed before the next one opens, so none is left in the following
        // picture.
        close->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
        AdvanceSeconds(0.6);
    };
    check(*BtnUpgradePanel::Instance->btn_self, "upgrade_panel_1280x720",
          [] { return Window<UpgradePanel>(); });
    check(*engine::SceneManager::FindObjectOfType<BtnCharacterPanel>()->btn_self, "character_panel_1280x720",
          [] { return Window<CharacterPanel>(); });
    check(*engine::SceneManager::FindObjectOfType<BtnBackpackPanel>()->btn_self, "backpack_panel_1280x720",
          [] { return Window<BackpackPanel>(); });
}

}  // namespace
}  // namespace grove::testing

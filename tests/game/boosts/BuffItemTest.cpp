/*
 * Takes buff buttons through their states: locked below a player level, then free, active, cooling
 * and free again, with diamonds able to cut the cooling short. It also checks the panel that folds
 * the buttons away and counts the free ones on a badge. Tests build the components in code, move
 * the clock by hand and read which child objects are switched on. A tap shows at once, while the
 * passing of time shows on a tick of about a second, which is why tests run 1.1 s of frames before
 * looking.
 */
#include <gtest/gtest.h>

#include "../config/TableFixture.h"
#include "PointerGestures.h"
#include "engine/core/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/boosts/BtnBuffPanel.h"
#include "game/boosts/BuffItem.h"
#include "game/config/CurrencyTypes.h"
#include "game/save/Archives.h"
#include "game/save/MoneyManager.h"
#include "game/world/Buff.h"

namespace grove {
namespace {

class BuffItemTest : public testing::TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        engine::DataFolder::Set(dataDir);
        engine::PlayerPrefs::Open(dataDir);
        // Each buff costs 10 diamonds to restart while cooling and stays active for 60 s. It is
        // free again 60 + 300 = 360 s after a start.
        SetTable("BuffTemplate", {{"Giant", "Giant", "300", "10", "60"},
                                  {"DoubleSeeds", "DoubleSeeds", "300", "10", "60"},
                                  {"RapidBushes", "RapidBushes", "300", "10", "60"}});
        // The {0} is filled at run time: "Lv.4" for an unlock level of 4, and a price of 10
        // wrapped in the colour tag when the player cannot pay it.
        SetTable("StringTemplate",
                 {{"@Ui_MainPanel05", "Lv.{0}"}, {"@NotEnough", "<color=#FF5A5A>{0}</color>"}});
    }
    void TearDown() override {
        // Closed while the base fixture is still up, in the reverse order of SetUp.
        engine::PlayerPrefs::Close();
        TableFixture::TearDown();
    }
    static engine::GameObject* Part(const char* name, engine::Transform* parent) {
        return engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    }
    // A buff button with every part the component drives.
    BuffItem* MakeItem(BuffType type, int unlock) {
        engine::GameObject* root =
            engine::GameObject::CreateWith<engine::RectTransform>(std::string(EnumName(type)));
        // Kept inactive until the parts below are assigned, so that code run on activation does
        // not meet null fields. SetActive(true) has to stay last.
        root->SetActive(false);
        auto* item = root->AddComponent<BuffItem>();
        item->buffType = type;
        item->unlockLevle = unlock;
        item->img_bg = root->AddComponent<engine::Image>();
        item->btn_self = root->AddComponent<engine::Button>();
        item->img_icon = Part("icon", root->transform())->AddComponent<engine::Image>();
        item->tx_time = Part("tx_time", root->transform())->AddComponent<engine::Text>("");
        item->tx_DiamondPrice = Part("tx_DiamondPrice", root->transform())->AddComponent<engine::Text>("");
        item->tx_UnlockLevel = Part("tx_UnlockLevel", root->transform())->AddComponent<engine::Text>("");
        item->go_Cooling = Part("go_Cooling", root->transform());
        item->go_Active = Part("go_Active", root->transform());
        item->go_Lock = Part("go_Lock", root->transform());
        item->go_Free = Part("go_Free", root->transform());
        item->go_Time = Part("go_Time", root->transform());
        root->SetActive(true);
        return item;
    }
    static void SetLevel(int level) {
        // Archive counts are changed by adding, so the difference is added: going from level 1 to
        // 4 adds 3.
        Archives::AddArchiveCount(ArchivesType::PlayerLevel,
                                  level - Archives::GetArchiveCount(ArchivesType::PlayerLevel, 1), "null");
    }
    // Joins the names of the parts switched on, in the fixed order of this list, so that one
    // comparison also catches a part that should have been off.
    static std::string Looks(const BuffItem& b) {
        std::string s;
        for (auto [part, name] : {std::pair{&b.go_Lock, "lock"},
                                  {&b.go_Free, "free"},
                                  {&b.go_Active, "active"},
                                  {&b.go_Cooling, "cooling"},
                                  {&b.go_Time, "time"}})
            if ((*part)->activeSelf()) s += std::string(s.empty() ? "" : "+") + name;
        return s;
    }
    // Moves the clock without running a frame. Buff reads the new time at once, but an item's look
    // changes only when frames run afterwards.
    static void Wait(double seconds) { engine::Clock::Advance(std::chrono::duration<double>(seconds)); }
    static int Diamonds() { return MoneyManager::Instance()->GetMoney(MoneyType::Diamond).i_Count; }
};

TEST_F(BuffItemTest, ALockedBuffShowsItsLevelAndOpensOnTheLevelUp) {
    BuffItem* item = MakeItem(BuffType::Giant, 4);
    StepFrames(1);
    EXPECT_EQ(Looks(*item), "lock");
    EXPECT_EQ(item->tx_UnlockLevel->text, "Lv.4");
    item->btn_self->onClick().Invoke();
    EXPECT_FALSE(Buff::IsActive(BuffType::Giant)) << "not connected while locked";

    SetLevel(4);
    // No frame has run since the level changed, so the item hears of it directly; the free look
    // still waits for the next tick.
    EXPECT_FALSE(item->tx_UnlockLevel->gameObject()->activeSelf());
    AdvanceSeconds(1.1);
    EXPECT_EQ(Looks(*item), "free") << "a buff never used shows free one tick later";
    item->btn_self->onClick().Invoke();
    EXPECT_TRUE(Buff::IsActive(BuffType::Giant));
}

TEST_F(BuffItemTest, FreeActiveCoolingFreeWithTheWorldToldAtStartAndEnd) {
    SetLevel(5);
    BuffItem* item = MakeItem(BuffType::Giant, 4);
    AdvanceSeconds(1.1);
    std::vector<bool> heard;
    // Reads the state at the moment of the call, so the list holds true for a start and false for
    // an end, and its length shows how often the world was told.
    Buff::AddCallback(BuffType::Giant, [&] { heard.push_back(Buff::IsActive(BuffType::Giant)); });

    item->OnClickSelf();
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_EQ(Looks(*item), "active+time");
    EXPECT_EQ(item->tx_time->text.empty(), false);
    item->OnClickSelf();
    EXPECT_EQ(heard.size(), 1u) << "a tap on an active buff does nothing";

    // Uses up the whole active period; the frames that follow let the item notice and report the
    // end.
    Wait(60);
    AdvanceSeconds(1.1);
    EXPECT_EQ(Looks(*item), "cooling+time");
    EXPECT_EQ(heard, (std::vector<bool>{true, false})) << "the end of the active time reaches the world once";
    // The player has no diamonds yet, so the price of 10 shows in the warning colour.
    EXPECT_EQ(item->tx_DiamondPrice->text, "<color=#FF5A5A>10</color>");
    item->OnClickSelf();
    EXPECT_TRUE(Buff::IsCooling(BuffType::Giant)) << "too few diamonds: nothing happens";

    // Enough for the price of 10 with 2 left over, which shows below that exactly one payment was
    // taken.
    MoneyManager::Instance()->Add(MoneyType::Diamond, 12, "test");
    AdvanceSeconds(1.1);
    EXPECT_EQ(item->tx_DiamondPrice->text, "10");
    item->OnClickSelf();
    double left = 0;
    EXPECT_TRUE(Buff::IsActive(BuffType::Giant, left));
    // Exact equality works because no time passes between the tap and this reading.
    EXPECT_DOUBLE_EQ(left, 60) << "a fresh full period";
    EXPECT_EQ(Diamonds(), 2);
    EXPECT_EQ(heard.back(), true);

    // Covers 60 s active plus 300 s cooling in one jump; 2.2 s of frames leaves room for two ticks
    // to catch up.
    Wait(360);
    AdvanceSeconds(2.2);
    EXPECT_EQ(Looks(*item), "free");
}

TEST_F(BuffItemTest, TheBadgeCountsOnlyUnlockedFreeBuffsAndATapElsewhereFoldsTheList) {
    // At level 3 the buffs that unlock at 2 and 3 are open and the one at 4 is not, which gives
    // the badge its 2.
    SetLevel(3);
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("BuffPanel");
    // Inactive while its fields are assigned, for the same reason as the items: the panel should
    // wake with its button, badge and buffs in place.
    go->SetActive(false);
    auto* panel = go->AddComponent<BtnBuffPanel>();
    panel->btn_self = go->AddComponent<engine::Button>();
    panel->go_Panel = engine::GameObject::CreateWith<engine::RectTransform>("go_Panel", go->transform());
    panel->go_Tips = engine::GameObject::CreateWith<engine::RectTransform>("go_Tips", go->transform());
    panel->tx_count = panel->go_Tips->AddComponent<engine::Text>("");
    panel->buff_DoubleSeeds = MakeItem(BuffType::DoubleSeeds, 2);
    panel->buff_RapidBushes = MakeItem(BuffType::RapidBushes, 3);
    panel->buff_Giant = MakeItem(BuffType::Giant, 4);
    go->SetActive(true);
    AdvanceSeconds(1.1);
    EXPECT_FALSE(panel->go_Panel->activeSelf());
    EXPECT_TRUE(panel->go_Tips->activeSelf());
    EXPECT_EQ(panel->tx_count->text, "2") << "the giant is still locked";

    // With both unlocked buffs running, none is free. The badge is hidden rather than showing a 0.
    panel->buff_RapidBushes->OnClickSelf();
    panel->buff_DoubleSeeds->OnClickSelf();
    AdvanceSeconds(1.1);
    EXPECT_FALSE(panel->go_Tips->activeSelf()) << "none left to switch on";

    panel->btn_self->onClick().Invoke();
    EXPECT_TRUE(panel->go_Panel->activeSelf());
    EXPECT_TRUE(panel->btn_self->onClick().empty()) << "its own click is off while the list is open";
    // A press away from the list folds it and connects the button's click again, ready for the
    // next opening.
    testing::PointerDown({5, 5});
    EXPECT_FALSE(panel->go_Panel->activeSelf());
    EXPECT_FALSE(panel->btn_self->onClick().empty());
}

}  // namespace
}  // namespace grove

// The diamond-priced level button: its prices, the buy, the shortage look, the free level that
// only a watched video gives, and the maximum.
#include <gtest/gtest.h>

#include "../ui/PanelFixture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/GameApplication.h"
#include "game/save/Archives.h"
#include "game/save/MoneyManager.h"
#include "game/services/OrbApplicationKestrelAndroidImp.h"
#include "game/upgrades/AttributeLevelUp.h"

namespace grove::testing {
namespace {

// Builds one level button from bare widgets, without a prefab. Each test seeds the diamonds or the
// stored level, makes the button, clicks, and then compares the labels, the visible button and the
// saved level.
class AttributeLevelUpTest : public PanelFixture {
  protected:
    // Wires each reference and the limit before the frame runs. The tests that keep maxLevel at -1
    // expect a buy or video button, not the maximum look.
    AttributeLevelUp* Make(ArchivesType family, int maxLevel = -1) {
        engine::RectTransform* root = MakeRect("Attribute", canvas(), {0, 0}, {400, 300});
        auto* button = root->gameObject()->AddComponent<AttributeLevelUp>();
        button->en_ArchivesType = family;
        button->i_MaxLevel = maxLevel;
        button->btn_Gold = MakeButton("btn_Gold", root, {0, -100}, {200, 80}, nullptr);
        button->btn_Ads = MakeButton("btn_Ads", root, {0, -100}, {200, 80}, nullptr);
        button->btn_Max = MakeButton("btn_Max", root, {0, -100}, {200, 80}, nullptr);
        button->tx_price =
            MakeRect("tx_price", root, {0, 0}, {200, 60})->gameObject()->AddComponent<engine::Text>();
        button->tx_level =
            MakeRect("tx_level", root, {0, 80}, {200, 60})->gameObject()->AddComponent<engine::Text>();
        // Labels and visibility are read as soon as Make returns, so the button needs this frame
        // to fill them in.
        StepFrames(1);
        return button;
    }
    static int Diamonds() { return MoneyManager::Instance()->GetMoney(MoneyType::Diamond).i_Count; }
    static bool Shown(const engine::Ref<engine::Button>& b) { return b->gameObject()->activeSelf(); }
    // Fires the listeners directly. The three buttons share one rectangle, so a click by position
    // could not tell them apart.
    static void Click(const engine::Ref<engine::Button>& b) { b->onClick().Invoke(); }
};

TEST_F(AttributeLevelUpTest, PricesFollowTheFamilyFormula) {
    struct Case {
        ArchivesType family;
        int level;
        int price;
    };
    // The prices are linear in the level: 1200 + 155 x level for Attribute_C, 50 + 5 x level for
    // Attribute_B, 100 + 10 x level for Attribute_A. Level 10 of Attribute_C gives 1200 + 1550 =
    // 2750.
    for (const Case& c :
         {Case{ArchivesType::Attribute_C, 1, 1355}, Case{ArchivesType::Attribute_C, 10, 2750},
          Case{ArchivesType::Attribute_B, 1, 55}, Case{ArchivesType::Attribute_B, 10, 100},
          Case{ArchivesType::Attribute_A, 5, 150}, Case{ArchivesType::Attribute_A, 20, 300}}) {
        EXPECT_EQ(AttributeLevelUp::PriceOf(c.family, c.level, 0), c.price)
            << EnumString(c.family) << " " << c.level;
    }
    // For Gain the third argument comes back as the price. The rows above pass 0 there and still
    // get a price from the formula.
    EXPECT_EQ(AttributeLevelUp::PriceOf(ArchivesType::Gain, 3, 42), 42);
}

TEST_F(AttributeLevelUpTest, DiamondsBuyALevelAndAShortageOffersTheVideoInstead) {
    // Enough for one level and not for two: 110 + 120 = 230 is more than 200.
    MoneyManager::Instance()->Add(MoneyType::Diamond, 200, "test");
    AttributeLevelUp* button = Make(ArchivesType::Attribute_A);
    EXPECT_EQ(button->tx_price->text, "$110");
    EXPECT_EQ(button->tx_level->text, "[1]");
    EXPECT_TRUE(Shown(button->btn_Gold));
    EXPECT_FALSE(Shown(button->btn_Ads));

    Click(button->btn_Gold);
    EXPECT_EQ(Diamonds(), 90);
    // The 1 is the level assumed when nothing is stored yet, so the first purchase has to leave 2
    // in the record, not 1.
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::Attribute_A, 1), 2);
    // 120 for the next level: short.
    EXPECT_EQ(button->tx_price->text, "$120");
    EXPECT_FALSE(Shown(button->btn_Gold));
    EXPECT_TRUE(Shown(button->btn_Ads));

    // Calls the handler although its button is hidden: with 90 diamonds against a price of 120 the
    // handler itself has to refuse, leaving both money and level alone.
    button->OnClickGlod();
    EXPECT_EQ(Diamonds(), 90);
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::Attribute_A, 1), 2);
}

TEST_F(AttributeLevelUpTest, TheFreeLevelNeedsAWatchedVideo) {
    AttributeLevelUp* button = Make(ArchivesType::Attribute_B);
    // No diamonds were added, so the first price of 55 is already out of reach and the video
    // button is the one on show.
    ASSERT_TRUE(Shown(button->btn_Ads));
    // No facade at all, then the desktop facade without --fake-ads: no video, no level.
    Click(button->btn_Ads);
    engine::GameObject::Create("app")->AddComponent<GameApplication>();
    OrbApplicationKestrelAndroidImp::SetFakeAds(false);
    // Repeated because a video is only there now and then; one click without a level would prove
    // little.
    for (int i = 0; i < 20; ++i) Click(button->btn_Ads);
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::Attribute_B, 1), 1);
    EXPECT_EQ(log.Count("ShowIncentivizedAd"), 0);

    // With fake ads a video is there now and then; each one watched gives one level.
    OrbApplicationKestrelAndroidImp::SetFakeAds(true);
    for (int i = 0; i < 20; ++i) Click(button->btn_Ads);
    // The switch is static and would stay on for the tests that run after this one.
    OrbApplicationKestrelAndroidImp::SetFakeAds(false);
    int watched = log.Count("ShowIncentivizedAd");
    EXPECT_GT(watched, 0);
    // Some clicks must find no video, so that the sum below also covers clicks that give nothing.
    EXPECT_LT(watched, 20);
    // Ties levels to videos, not to clicks: 7 videos in 20 clicks would mean level 1 + 7 = 8.
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::Attribute_B, 1), 1 + watched);
}

TEST_F(AttributeLevelUpTest, AtTheMaximumOnlyTheMaxButtonShows) {
    // Stored before the button is made, so the maximum look has to come from the first refresh. A
    // level equal to the limit, 3 of 3, already counts as full.
    Archives::AddArchiveCount(ArchivesType::Attribute_C, 3, "null");
    AttributeLevelUp* button = Make(ArchivesType::Attribute_C, 3);
    EXPECT_EQ(button->tx_price->text, "等级已满");
    EXPECT_FALSE(Shown(button->btn_Gold));
    EXPECT_FALSE(Shown(button->btn_Ads));
    EXPECT_TRUE(Shown(button->btn_Max));
    // The listeners of the maximum button must not raise the level past the limit.
    Click(button->btn_Max);
    EXPECT_EQ(Archives::GetArchiveCount(ArchivesType::Attribute_C, 1), 3);
}

}  // namespace
}  // namespace grove::testing

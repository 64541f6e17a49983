// The buff button and the settings window in the running game, through the real pointer path.
// With GROVE_SCREENSHOT_DIR set, the screens are drawn and saved at 540 x 960 and 1280 x 720.
#include <gtest/gtest.h>

#include "PointerGestures.h"
#include "WorldFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundVolume.h"
#include "game/boosts/BtnBuffPanel.h"
#include "game/boosts/BuffItem.h"
#include "game/config/CurrencyTypes.h"
#include "game/config/GameSetting.h"
#include "game/save/MoneyManager.h"
#include "game/services/OrbUtils.h"
#include "game/settings/BtnSetting.h"
#include "game/settings/DeviceQualityUtils.h"
#include "game/settings/RenderQuality.h"
#include "game/world/Buff.h"

namespace grove {
namespace {

// Widgets are looked up by object name under the UICanva object, and taps go to the spot where the
// widget is laid out at that moment. A change of screen size therefore has to be undone, or
// allowed for, before the next tap.
class BoostsAndSettingsTest : public testing::WorldFixture {
  protected:
    // The language is set through static calls and the settings test leaves it on Chinese, so it
    // is reset after the base teardown to keep one test from changing the texts of the next.
    void TearDown() override {
        WorldFixture::TearDown();
        OrbUtils::SetLanguage("");
    }
    static engine::GameObject* Find(const std::string& name) {
        return engine::SceneManager::FindInChildren(engine::SceneManager::Find("UICanva"), name);
    }
    // A missing object is reported with its name, and the point (0, 0) is returned instead of
    // reading through a null pointer. The test then goes on, so the first failure in the log is
    // the one that counts.
    static glm::vec2 Centre(const std::string& name) {
        engine::GameObject* go = Find(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? testing::ScreenCentre(*go->transformAs<engine::RectTransform>()) : glm::vec2(0);
    }
    // The frame after the tap lets per-frame code react, so a caller may check the result straight
    // away. Anything that runs over time still needs AdvanceSeconds.
    void Tap(const std::string& name) {
        testing::PointerTap(Centre(name));
        StepFrames(1);
    }
    static BtnBuffPanel* buffButton() { return engine::SceneManager::FindObjectOfType<BtnBuffPanel>(); }
    // Both tests are needed: the type picks out ground decals, and the name leaves out decals that
    // are not the shadows governed by the render quality. The result depends on what the scene
    // holds, so callers compare it with an earlier count.
    static int ShadowsDrawn() {
        int n = 0;
        for (engine::Drawable* d : engine::Drawable::all())
            if (dynamic_cast<engine::GroundDecal*>(d) &&
                d->gameObject()->name() == RenderQuality::kShadowName)
                ++n;
        return n;
    }
};

TEST_F(BoostsAndSettingsTest, TheBuffListOpensCountsReadyBuffsAndAGiantGrows) {
    StartDrawing();
    StartGame();
    BtnBuffPanel* panel = buffButton();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->go_Panel->activeSelf()) << "the list starts folded";
    // The counter and its marker are read only after the game has run for a second or more, here
    // 1.2 s, and not directly after the state changed. Keep such a wait in front of a new check on
    // go_Tips or tx_count.
    AdvanceSeconds(1.2);
    EXPECT_FALSE(panel->go_Tips->activeSelf()) << "at level 1 every buff is locked";

    SetLevel(4);
    AdvanceSeconds(2.2);
    ASSERT_TRUE(panel->go_Tips->activeSelf());
    // Level 4 makes three buffs ready. An active one no longer counts, which is why the same text
    // must read 2 after Giant is switched on.
    EXPECT_EQ(panel->tx_count->text, "3");
    Shot("buff_button_540x960");

    Tap("btn_buff");
    ASSERT_TRUE(panel->go_Panel->activeSelf());
    Shot("buff_list_free_540x960");

    // The size is measured before the tap, because the giant's size is checked as this value times
    // BuffGaintScale and later has to return to exactly this value.
    float before = player()->transform()->localScale().x;
    Tap("Giant");
    EXPECT_TRUE(Buff::IsActive(BuffType::Giant));
    EXPECT_TRUE(panel->go_Panel->activeSelf()) << "a tap on a buff keeps the list open";
    AdvanceSeconds(1.2);
    EXPECT_NEAR(player()->transform()->localScale().x, before * GameSetting::Instance().BuffGaintScale, 1e-3);
    EXPECT_EQ(panel->tx_count->text, "2");
    EXPECT_TRUE(panel->buff_Giant->go_Active->activeSelf());
    Shot("buff_list_active_540x960");

    // Past the active time the giant shrinks back and the buff cools down with its price.
    double left = 0;
    // Called for its second argument: the remaining active seconds are written to left. The clock
    // then jumps by that amount in one go, and the 1.5 s of play after it carry the game past the
    // end and let the character and the list catch up.
    Buff::IsActive(BuffType::Giant, left);
    engine::Clock::Advance(std::chrono::duration<double>(left));
    AdvanceSeconds(1.5);
    EXPECT_TRUE(Buff::IsCooling(BuffType::Giant));
    EXPECT_NEAR(player()->transform()->localScale().x, before, 1e-3);
    EXPECT_TRUE(panel->buff_Giant->go_Cooling->activeSelf());
    // Looks just for the colour code inside the price text, so the check does not depend on the
    // amount shown.
    EXPECT_NE(panel->buff_Giant->tx_DiamondPrice->text.find("FF5A5A"), std::string::npos)
        << "without diamonds the price says so";
    // One cool-down skip costs 10 of these 25 diamonds, which leaves the 15 checked after the tap.
    MoneyManager::Instance()->Add(MoneyType::Diamond, 25, "test");
    AdvanceSeconds(1.1);
    Shot("buff_list_cooling_540x960");
    // The wide screen is for the picture alone. The default size comes back before the next tap,
    // and the short waits let the layout settle after each change.
    StartDrawing(1280, 720);
    AdvanceSeconds(0.1);
    Shot("buff_list_cooling_1280x720");
    StartDrawing();
    AdvanceSeconds(0.1);
    // Diamonds skip the cool-down: a fresh active period at once.
    Tap("Giant");
    EXPECT_TRUE(Buff::IsActive(BuffType::Giant));
    EXPECT_EQ(MoneyManager::Instance()->GetMoney(MoneyType::Diamond).i_Count, 15);

    // A tap elsewhere folds the list.
    testing::PointerTap({150, 600});
    // The point tapped is given in screen pixels, not taken from a widget, so it has to stay clear
    // of the list and its button if the layout changes.
    EXPECT_FALSE(panel->go_Panel->activeSelf());
}

TEST_F(BoostsAndSettingsTest, ABuffRunsOnAcrossARestartByTheWallClock) {
    StartGame();
    SetLevel(4);
    AdvanceSeconds(1.2);
    // Taken before any buff runs; both restarts are judged against this size.
    float normal = player()->transform()->localScale().x;
    Tap("btn_buff");
    Tap("Giant");
    Tap("RapidBushes");
    ASSERT_TRUE(Buff::IsActive(BuffType::Giant));
    double left = 0;
    // The remaining time is read once and used for both jumps. If 100 s were left, the first jump
    // of 50 s stays inside the active time, and the second of 100 s brings the total to 150 s,
    // past its end but still within the cool-down.
    Buff::IsActive(BuffType::Giant, left);

    // Closed for a while, less than the active time.
    engine::Clock::Advance(std::chrono::duration<double>(left / 2));
    Restart();
    // The state is asked for again after Restart, and player() is called anew as well, so nothing
    // here leans on objects of the earlier run.
    EXPECT_TRUE(Buff::IsActive(BuffType::Giant));
    EXPECT_NEAR(player()->transform()->localScale().x, normal * GameSetting::Instance().BuffGaintScale, 1e-3)
        << "the giant is still big after the restart";
    EXPECT_TRUE(Buff::IsActive(BuffType::RapidBushes)) << "trees still grow fast";

    engine::Clock::Advance(std::chrono::duration<double>(left));
    Restart();
    EXPECT_FALSE(Buff::IsActive(BuffType::Giant));
    EXPECT_TRUE(Buff::IsCooling(BuffType::Giant));
    EXPECT_NEAR(player()->transform()->localScale().x, normal, 1e-3);
}

TEST_F(BoostsAndSettingsTest, TheSettingsWindowUnfoldsAndItsSwitchesAndChoicesApply) {
    StartDrawing();
    StartGame();
    auto* setting = engine::SceneManager::FindObjectOfType<BtnSetting>();
    ASSERT_NE(setting, nullptr);
    // The raw pointer is kept for the whole test. Folding and unfolding change the alpha of this
    // one group, and the window is not built again.
    engine::CanvasGroup* column = setting->s_CanvasGroup.get();
    ASSERT_NE(column, nullptr);
    EXPECT_FLOAT_EQ(column->alpha, 0);
    EXPECT_FALSE(column->blocksRaycasts) << "a folded window takes no touches";

    Tap("btn_setting");
    // The column fades over time, so the exact alpha of 1 is expected only after 0.4 s. Folding it
    // at the end gets the same wait.
    AdvanceSeconds(0.4);
    EXPECT_TRUE(setting->b_IsOpen);
    EXPECT_FLOAT_EQ(column->alpha, 1);
    EXPECT_FLOAT_EQ(setting->s_BtnGroup->spacing, BtnSetting::kOpenSpacing);
    Shot("settings_540x960");

    // The music switch: muted at once and kept in the store.
    ASSERT_FALSE(SoundManager::IsBackgroundMute());
    Tap("music_switch");
    EXPECT_TRUE(SoundManager::IsBackgroundMute());
    // The default of 0 makes a key that was never written fail the check, so this proves that the
    // switch was stored and not merely applied.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsBackgroundMute", 0), 1);

    // Chinese at once: the window's own texts change without reopening it.
    Tap("Option1");
    EXPECT_EQ(OrbUtils::GetLanguage(), "chinese");
    EXPECT_EQ(Find("@Setting_Title")->GetComponent<engine::Text>()->text, "设置");
    // The label means "music off", so it has to follow both the new language and the mute set just
    // before.
    EXPECT_EQ(Find("music_switch")->GetComponentInChildren<engine::Text>()->text, "音乐关");
    AdvanceSeconds(0.1);
    Shot("settings_chinese_540x960");

    // Low quality: no ground shadows; back to Best brings them back.
    int shadows = ShadowsDrawn();
    // Without at least one shadow at the start, the later check for zero would pass even if the
    // quality setting did nothing.
    ASSERT_GT(shadows, 0);
    // The language choices also have an object called Option1, so a search of the whole canvas
    // could hit the wrong one. The quality options are looked up below their own parent instead.
    engine::GameObject* quality = Find("Quality");
    ASSERT_NE(quality, nullptr);
    testing::PointerTap(testing::ScreenCentre(
        *engine::SceneManager::FindInChildren(quality, "Option1")->transformAs<engine::RectTransform>()));
    StepFrames(1);
    EXPECT_EQ(DeviceQualityUtils::Choice(), static_cast<int>(DeviceQualityUtils::QualityType::Low));
    EXPECT_EQ(ShadowsDrawn(), 0);
    AdvanceSeconds(0.1);
    Shot("settings_low_quality_540x960");
    testing::PointerTap(testing::ScreenCentre(
        *engine::SceneManager::FindInChildren(quality, "Option3")->transformAs<engine::RectTransform>()));
    StepFrames(1);
    // Compared with the count from before the change, so a shadow lost or drawn twice on the way
    // back shows up.
    EXPECT_EQ(ShadowsDrawn(), shadows);

    // As in the buff test, the default size is restored before the settings button is tapped
    // again.
    StartDrawing(1280, 720);
    AdvanceSeconds(0.1);
    Shot("settings_1280x720");
    StartDrawing();
    AdvanceSeconds(0.1);

    Tap("btn_setting");
    AdvanceSeconds(0.4);
    EXPECT_FALSE(setting->b_IsOpen);
    EXPECT_FLOAT_EQ(column->alpha, 0);
}

}  // namespace
}  // namespace grove

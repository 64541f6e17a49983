// The interface framework in the running game: the main panel's opening under the mask, the
// music, and a tip in Chinese drawn with the real prefab, atlas and fonts.
#include <gtest/gtest.h>

#include "GameBoot.h"
#include "SoftwareScreen.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/services/OrbUtils.h"
#include "game/ui/GuidePanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UGUITipsPanel.h"

namespace grove::testing {
namespace {

class InterfaceScenarioTest : public GameBoot, protected SoftwareScreen {
  protected:
    void SetUp() override {
        OrbUtils::SetLanguage("chinese");
        GameBoot::SetUp();
    }
    void TearDown() override {
        CloseScreen();
        GameBoot::TearDown();
        OrbUtils::SetLanguage("");
    }
    void BootToGame() {
        Boot();
        for (int i = 0; i < 1200 && ActiveScene() != "GameScene"; ++i) StepFrames(1);
        ASSERT_EQ(ActiveScene(), "GameScene");
    }
    // Draws the frame with a software renderer; saved under $GROVE_UI_SHOTS when set.
    void Draw(const std::string& name) {
        if (!renderer) OpenScreen(540, 960);
        renderer->RenderFrame();
        SaveShot("GROVE_UI_SHOTS", name);
    }
    // Pixels close to white in a screen rectangle of the last drawing.
    int WhitePixels(SDL_Rect area) const {
        return Count(area, [](Rgba p) { return p.r > 220 && p.g > 220 && p.b > 220; });
    }
};

TEST_F(InterfaceScenarioTest, MainPanelFadesInUnderTheMaskAndTheMusicLoops) {
    BootToGame();
    auto* panel = engine::SceneManager::FindObjectOfType<MainPanel>();
    ASSERT_NE(panel, nullptr);
    engine::GameObject* mask =
        engine::SceneManager::FindInChildren(engine::SceneManager::Find("UICanva"), "ScreenMask");
    ASSERT_NE(mask, nullptr);
    EXPECT_LT(panel->group()->alpha, 1.0f);
    EXPECT_TRUE(mask->activeSelf());
    AdvanceSeconds(0.45);
    EXPECT_FLOAT_EQ(panel->group()->alpha, 1.0f);
    EXPECT_FALSE(mask->activeSelf());

    engine::AudioSource* music = SoundManager::Instance()->GetBackground();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop());
    EXPECT_GT(music->clip()->length(), 10.0f);
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
    // The guide overlay waits, hidden, with its finger.
    ASSERT_TRUE(GuidePanel::Instance);
    EXPECT_FALSE(GuidePanel::Instance->gameObject()->activeSelf());
    EXPECT_TRUE(GuidePanel::Instance->go_Finger);
}

TEST_F(InterfaceScenarioTest, AChineseTipIsDrawnAndLeaves) {
    BootToGame();
    AdvanceSeconds(1);
    UGUITipsPanel::PopupForTemp("@adsunload");
    engine::Ref<UGUITipsPanel> tip = UGUITipsPanel::mPopupTipsPanel;
    ASSERT_TRUE(tip);
    auto* text = OrbUtils::FindComponent<engine::Text>(tip->gameObject(), "Text");
    EXPECT_EQ(text->text, "视频还没准备好，请稍后再试");
    AdvanceSeconds(0.3);
    Draw("tip_chinese.png");
    // The tip sits above the middle of the screen: its white glyphs are there.
    EXPECT_GT(WhitePixels({60, 290, 420, 90}), 300);
    AdvanceSeconds(1.4);
    EXPECT_FALSE(tip);
}

}  // namespace
}  // namespace grove::testing

// Floating tips and the sprite atlases.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Painter.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/services/OrbUtils.h"
#include "game/ui/AnimatorEvent.h"
#include "game/ui/UGUIAtlas.h"
#include "game/ui/UGUITipsPanel.h"

namespace grove::testing {
namespace {

// Exercises the floating tips and the sprite cache against hand-built resources. RegisterTips
// supplies five tip prefabs that share one set of animation clips, and the fixture adds the text
// table and a small atlas under the path the lookups use. The tests raise tips through static
// calls, watch them through the static panel pointers, and let clip events at the end of a clip
// retire a tip or bring up the next banner. Simulated time drives all of this, so the checks sit
// just before or just after a clip boundary.
constexpr float kOut = 0.45f;    // "outtips"
constexpr float kBanner = 2.0f;  // "popuptop"

// The tip resources as the game authors them: the named elements and the three animations.
void RegisterTips() {
    // One controller serves all five prefabs. The lambda below holds it by shared pointer, so it
    // outlives this function for as long as the registered builders do.
    auto controller = std::make_shared<engine::AnimatorController>("tips");
    controller->AddState("NoState", std::make_shared<engine::AnimationClip>("NoState", 0.2f));
    auto out = std::make_shared<engine::AnimationClip>("outtips", kOut);
    // The event sits at the clip's full length, so the tip is destroyed only after the whole exit
    // animation has played. Moving it earlier would break the timing checks that use kOut.
    out->AddEvent({kOut, AnimatorEvent::kEventFunction, "DestroyTips"});
    controller->AddState("outtips", out);
    auto top = std::make_shared<engine::AnimationClip>("popuptop", kBanner);
    // This event drives the banner queue: at the end of each showing it either moves on to the
    // next entry or lets the banner go.
    top->AddEvent({kBanner, AnimatorEvent::kEventFunction, "PopupNextTop"});
    controller->AddState("popuptop", top);
    auto build = [controller](engine::GameObject& root) {
        // The tests find these children by name. "@Hint" is also a key in the string table, which
        // is what gets its authored text replaced.
        for (const char* name : {"Text", "@Hint"})
            engine::GameObject::CreateWith<engine::RectTransform>(name, root.transform())
                ->AddComponent<engine::Text>("authored");
        for (const char* name : {"Num_0", "Icon"})
            engine::GameObject::CreateWith<engine::RectTransform>(name, root.transform())
                ->AddComponent<engine::Image>();
        root.AddComponent<engine::Animator>()->SetController(controller);
        root.AddComponent<AnimatorEvent>();
    };
    for (const char* path : {UGUITipsPanel::kTextTip, UGUITipsPanel::kStarTip, UGUITipsPanel::kScoreTip,
                             UGUITipsPanel::kTopBanner, UGUITipsPanel::kIconTip})
        PanelFixture::RegisterPanel(path, build);
}

// Keeps the registered atlas in a member, so tests can compare sprites by identity and alter the
// atlas after it has been used.
class TipsTest : public PanelFixture {
  protected:
    void SetUp() override {
        PanelFixture::SetUp();
        RegisterTips();
        SetTable("StringTemplate", {{"@adsunload", "No video right now"}, {"@Hint", "Localised hint"}});
        engine::AtlasBuilder builder("Game", 128, 128);
        for (const char* name : {"7", "gold", "wood", "gem"})
            builder.Add(name, 8, 8).Clear(engine::Color::White());
        atlas = builder.Build();
        engine::Resources::Register<engine::SpriteAtlas>("UI/Game", atlas);
    }
    static std::string TipText(UGUITipsPanel* tip) {
        return OrbUtils::FindComponent<engine::Text>(tip->gameObject(), "Text")->text;
    }
    static engine::Image* Element(UGUITipsPanel* tip, const char* name) {
        return OrbUtils::FindComponent<engine::Image>(tip->gameObject(), name);
    }
    std::shared_ptr<engine::SpriteAtlas> atlas;
};

// The second message comes at 0.6 s. The tip is still resting at 1.5 s and leaving at 1.7 s, so
// the stay lasts between 0.9 s and 1.1 s from the latest message. Counted from the first message
// it would already have ended by 1.5 s.
TEST_F(TipsTest, ANewMessageReplacesTheTextAndRestartsTheStay) {
    UGUITipsPanel::PopupUI("first");
    // The Ref turns false once the panel is destroyed, so it can still be asked after the tip is
    // gone.
    engine::Ref<UGUITipsPanel> tip = UGUITipsPanel::mPopupTipsPanel;
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->transform()->parent()->gameObject()->name(), "Canvas_Top");
    // Made with the localising instantiation.
    EXPECT_EQ(OrbUtils::FindComponent<engine::Text>(tip->gameObject(), "@Hint")->text, "Localised hint");
    AdvanceSeconds(0.6);
    UGUITipsPanel::PopupUI("second");
    EXPECT_EQ(UGUITipsPanel::mPopupTipsPanel.get(), tip.get());
    EXPECT_EQ(TipText(tip), "second");
    AdvanceSeconds(0.9);
    EXPECT_TRUE(tip->mAnimator->GetCurrentAnimatorStateInfo().IsName("NoState"));
    AdvanceSeconds(0.2);
    EXPECT_TRUE(tip->mAnimator->GetCurrentAnimatorStateInfo().IsName("outtips"));
    AdvanceSeconds(kOut + 0.05);
    EXPECT_FALSE(tip);
    EXPECT_FALSE(UGUITipsPanel::mPopupTipsPanel);
    // The next message makes a new tip.
    UGUITipsPanel::PopupUI("third");
    EXPECT_TRUE(UGUITipsPanel::mPopupTipsPanel);
}

TEST_F(TipsTest, TableMessagesShowTheirTextOrTheKey) {
    UGUITipsPanel::PopupForTemp("@adsunload");
    EXPECT_EQ(TipText(UGUITipsPanel::mPopupTipsPanel), "No video right now");
    UGUITipsPanel::PopupForTemp("@missing_key");
    EXPECT_EQ(TipText(UGUITipsPanel::mPopupTipsPanel), "@missing_key");
}

// The three calls share one banner panel, which shows its first entry at once and the others after
// 2 s each.
TEST_F(TipsTest, TopBannersShowTheQueueInOrderThenGo) {
    std::vector<std::string> shown;
    UGUITipsPanel::PopupTips("gold", "one");
    UGUITipsPanel::PopupTips("wood", "two");
    UGUITipsPanel::PopupTips("gem", "three");
    engine::Ref<UGUITipsPanel> banner = UGUITipsPanel::mPopupTopIconPanel;
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->transform()->parent()->gameObject()->name(), "TopParent");
    auto record = [&] { shown.push_back(TipText(banner) + "/" + Element(banner, "Icon")->sprite()->name); };
    record();
    for (int i = 0; i < 2; ++i) {
        // The small surplus places the check just after the clip's end event. It adds up over the
        // turns but stays far below one clip length.
        AdvanceSeconds(kBanner + 0.02);
        ASSERT_TRUE(banner);
        record();
    }
    AdvanceSeconds(kBanner + 0.05);
    EXPECT_FALSE(banner);
    EXPECT_FALSE(UGUITipsPanel::mPopupTopIconPanel);
    EXPECT_EQ(shown, (std::vector<std::string>{"one/gold", "two/wood", "three/gem"}));
}

// 27 leaves 7 as its last digit, and "7" is the only digit in the test atlas.
TEST_F(TipsTest, ScoreShowsItsLastDigit) {
    UGUITipsPanel::PopupTips(27);
    EXPECT_EQ(Element(UGUITipsPanel::mPopupScorePanel, "Num_0")->sprite(), atlas->GetSprite("7"));
}

// The text tip and the score tip have separate static pointers, and destroying one must not clear
// the other. If it did, the last message would create a second text tip instead of reusing the
// first.
TEST_F(TipsTest, AnotherTipLeavingDoesNotOrphanTheTextTip) {
    UGUITipsPanel::PopupUI("still here");
    engine::Ref<UGUITipsPanel> text = UGUITipsPanel::mPopupTipsPanel;
    UGUITipsPanel::PopupTips(3);
    UGUITipsPanel::mPopupScorePanel->DestroyTipsUI();
    EXPECT_EQ(UGUITipsPanel::mPopupTipsPanel.get(), text.get());
    UGUITipsPanel::PopupUI("again");
    EXPECT_EQ(UGUITipsPanel::mPopupTipsPanel.get(), text.get());
}

TEST_F(TipsTest, SpritesAreLookedUpOnceAndMissesAreRemembered) {
    auto first = UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Game, "gold");
    // A null result here would let the later equality check pass without proving anything, so the
    // test stops.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Game, "absent"), nullptr);
    // Neither a new atlas resource nor a sprite added later changes what was cached.
    engine::AtlasBuilder other("Game", 64, 64);
    other.Add("gold", 8, 8);
    engine::Resources::Register<engine::SpriteAtlas>("UI/Game", other.Build());
    // The late sprite goes into the atlas used for the first lookups, while the path now names
    // another one. The two cases are thus covered apart: a replaced atlas for "gold", a grown one
    // for "absent".
    atlas->Add(engine::Sprite::Create(engine::Texture::Blank(4, 4), {0, 0, 4, 4}, "absent"));
    EXPECT_EQ(UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Game, "gold"), first);
    EXPECT_EQ(UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Game, "absent"), nullptr);
    // An atlas that does not exist yields nothing, now and later.
    EXPECT_EQ(UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Editer, "gold"), nullptr);
}

}  // namespace
}  // namespace grove::testing

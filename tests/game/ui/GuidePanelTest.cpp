// The tutorial pointer: one guide at a time, a copy that runs the real button's clicks, and a
// finger that follows the button while it moves.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/save/Archives.h"
#include "game/ui/GuidePanel.h"

namespace grove::testing {
namespace {

class GuidePanelTest : public PanelFixture {
  protected:
    void SetUp() override {
        PanelFixture::SetUp();
        engine::Transform* top = engine::SceneManager::Find("UICanva/Canvas_Top")->transform();
        engine::RectTransform* overlay = MakeRect("GuidePanel", top, {0, 0}, {0, 0});
        overlay->Stretch();
        overlay->gameObject()->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.4f);
        finger = MakeRect("Finger", overlay, {0, 0}, {10, 10})->gameObject();
        guide = overlay->gameObject()->AddComponent<GuidePanel>();
        guide->go_Finger = finger;
        guide->Init();
    }
    int GuideCount() const { return Archives::GetArchiveCount(ArchivesType::Guide, 0); }

    GuidePanel* guide = nullptr;
    engine::GameObject* finger = nullptr;
};

TEST_F(GuidePanelTest, TheCopyRunsTheButtonsClicksAndEndsTheGuide) {
    int clicks = 0;
    engine::Button* real = MakeButton("Order", canvas(), {-200, 100}, {240, 160}, &clicks);
    EXPECT_FALSE(guide->gameObject()->activeSelf());
    guide->StartGuide(real);
    StepFrames(1);
    EXPECT_TRUE(guide->gameObject()->activeSelf());
    engine::Button* copy = guide->guide_btn.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, real);
    EXPECT_EQ(copy->transform()->parent(), guide->transform());
    EXPECT_EQ(copy->transform()->position(), real->transform()->position());
    EXPECT_EQ(finger->transform()->position(), real->transform()->position());
    // The finger is drawn above the copy.
    EXPECT_EQ(finger->transform()->GetSiblingIndex(), guide->transform()->childCount() - 1);

    // The real button lies under the overlay; the tap lands on the copy.
    PointerTap(ScreenCentre(*copy->gameObject()->transformAs<engine::RectTransform>()));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(guide->b_Guideing);
    EXPECT_EQ(GuideCount(), 1);
    EXPECT_FALSE(guide->gameObject()->activeSelf());
    StepFrames(1);
    EXPECT_FALSE(guide->guide_btn);
    // Guide over: the real button runs its own listener only.
    real->Press();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(GuideCount(), 1);
}

TEST_F(GuidePanelTest, ASecondStartWhileGuidingIsIgnored) {
    engine::Button* first = MakeButton("First", canvas(), {0, 0}, {100, 100}, nullptr);
    engine::Button* second = MakeButton("Second", canvas(), {0, 300}, {100, 100}, nullptr);
    guide->StartGuide(first);
    engine::Button* copy = guide->guide_btn.get();
    guide->StartGuide(second);
    EXPECT_EQ(guide->guide_model.get(), first);
    EXPECT_EQ(guide->guide_btn.get(), copy);
    EXPECT_EQ(guide->transform()->childCount(), 2);  // the finger and one copy
}

TEST_F(GuidePanelTest, TheFingerFollowsAButtonThatScrolls) {
    engine::RectTransform* view = MakeRect("View", canvas(), {0, 0}, {500, 600});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    engine::RectTransform* content = MakeRect("Content", view, {0, 0}, {500, 2000});
    scroll->content = content;
    scroll->horizontal = false;
    engine::Button* button = MakeButton("Upgrade", content, {0, 0}, {200, 100}, nullptr);
    guide->StartGuide(button);
    StepFrames(1);
    glm::vec3 before = finger->transform()->position();
    // The overlay takes the touches, so the list moves by itself (as a centring list does).
    for (int i = 1; i <= 10; ++i) {
        content->SetAnchoredPosition({0, 30.0f * i});
        StepFrames(1);
        EXPECT_EQ(finger->transform()->position(), button->transform()->position());
    }
    glm::vec3 now = button->transform()->position();
    EXPECT_GT(std::abs(now.y - before.y), 100.0f);
    EXPECT_EQ(finger->transform()->position(), now);
    EXPECT_EQ(guide->guide_btn->transform()->position(), now);
}

}  // namespace
}  // namespace grove::testing

/*
 * Checks the UI trees that engine::Instantiate makes, once copied from a live object and once from
 * a registered prefab. Both tests hang the new tree under a canvas and look up its parts by path.
 * References within a copy must lead to the copy's own parts, and stretched sizes must come from
 * the new parent.
 */
#include "UiFixture.h"
#include "engine/scene/Resources.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace grove::testing {
namespace {

using engine::Button;
using engine::GameObject;
using engine::RectTransform;

TEST_F(UiFixture, CopiesPointAtTheirOwnPartsAndStartWithoutListeners) {
    engine::Canvas* canvas = MakeCanvas();
    auto* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {600, 600});
    auto* scroll = panel->gameObject()->AddComponent<engine::ScrollRect>();
    auto* content = MakeRect("Content", panel, {0, 0}, {600, 1200});
    scroll->content = content;
    auto* image = MakeImage("Item", content, {0, 300}, {200, 100});
    auto* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    // Counts in a local variable, so a listener carried over to the copy would show as a click
    // when the copy is pressed.
    button->onClick() += [&] { ++clicks; };
    auto* label =
        MakeRect("Label", image->transform(), {0, 0}, {200, 100})->gameObject()->AddComponent<engine::Text>();
    label->text = "Buy";

    GameObject* copy = engine::Instantiate(panel->gameObject(), canvas->transform());
    auto* copyScroll = copy->GetComponent<engine::ScrollRect>();
    RectTransform* copyContent =
        copy->transform()->Find("Content")->gameObject()->transformAs<RectTransform>();
    // Ends the test on null, since later checks read through this pointer.
    ASSERT_NE(copyContent, nullptr);
    EXPECT_EQ(copyScroll->content.get(), copyContent);
    auto* copyButton = copy->transform()->Find("Content/Item")->gameObject()->GetComponent<Button>();
    // The target was not set by hand: the Button took the Image beside it, and the copy must point
    // to its own Image rather than the original's.
    EXPECT_EQ(copyButton->targetGraphic.get(), copyButton->gameObject()->GetComponent<engine::Image>());
    EXPECT_TRUE(copyButton->onClick().empty());
    EXPECT_EQ(copy->transform()->Find("Content/Item/Label")->gameObject()->GetComponent<engine::Text>()->text,
              "Buy");
    // The copy keeps the rectangle layout of the original.
    EXPECT_EQ(copyContent->rect(), content->rect());
    EXPECT_EQ(copyContent->anchoredPosition(), content->anchoredPosition());
    copyButton->Press();
    EXPECT_EQ(clicks, 0);
    button->Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, PrefabsBuiltOnARectTransformLandUnderTheirParent) {
    engine::Canvas* canvas = MakeCanvas();
    engine::Resources::RegisterPrefab(
        "UI/Prefabs/Test",
        [](GameObject& root) {
            // The builder uses the root as a RectTransform, so the factory passed as the last
            // argument has to supply one.
            auto* rt = root.transformAs<RectTransform>();
            rt->Stretch();
            auto* bar = GameObject::CreateWith<RectTransform>("Bar", rt)->transformAs<RectTransform>();
            bar->SetAnchors({0, 1}, {1, 1});
            bar->SetPivot({0.5f, 1});
            bar->SetSizeDelta({0, 100});
            bar->SetAnchoredPosition({0, 0});
        },
        [] { return std::make_unique<RectTransform>(); });
    GameObject* panel =
        engine::Instantiate(*engine::Resources::LoadPrefab("UI/Prefabs/Test"), canvas->transform());
    auto* rt = panel->transformAs<RectTransform>();
    ASSERT_NE(rt, nullptr);
    // The stretched root has no size of its own and takes the canvas's 1080 x 1920 units.
    EXPECT_EQ(rt->rect().size(), glm::vec2(1080, 1920));
    auto* bar = panel->transform()->Find("Bar")->gameObject()->transformAs<RectTransform>();
    auto corners = bar->GetWorldCorners();
    EXPECT_NEAR(corners[1].y, 960, 1e-3);  // at the top of the screen (UI space is y up)
    // World units are pixels: the bar is 1080 units wide at scale 0.5, so 540.
    EXPECT_NEAR(corners[2].x - corners[1].x, 540, 1e-3);
}

}  // namespace
}  // namespace grove::testing

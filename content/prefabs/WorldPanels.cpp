// The world's two panels: the map panel (trees against the cap, time to the next tree) and the
// touch panel with its joystick and the first-time hint.
#include "content/Authoring.h"
#include "content/prefabs/Prefabs.h"
#include "engine/anim/Animator.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/world/MapPanel.h"
#include "game/world/TouchPanel.h"

namespace grove::content {
namespace {

using engine::Color;

// The panels' own sprites, painted once per registration.
std::shared_ptr<engine::SpriteAtlas> PaintSprites() {
    engine::AtlasBuilder atlas("WorldPanels", 512, 512);
    {
        // Card and bar are painted white because each use tints them: the one bar sprite serves as
        // the dark background and as the green fill. The borders equal the corner radii, so only
        // the straight middle stretches, here 64 - 2 * 26 = 12.
        engine::Painter p = atlas.Add("card", 64, 64, {0.5f, 0.5f}, glm::vec4(26));
        p.FillRoundedRect(0, 0, 64, 64, 26, Color::White());
    }
    {
        engine::Painter p = atlas.Add("bar", 32, 32, {0.5f, 0.5f}, glm::vec4(14));
        p.FillRoundedRect(0, 0, 32, 32, 14, Color::White());
    }
    {
        engine::Painter p = atlas.Add("joy_base", 200, 200);
        p.SoftCircle(100, 104, 98, Color(0, 0, 0, 0.35f), 0.6f);
        p.FillCircle(100, 100, 92, Color(1, 1, 1, 0.16f));
        p.Ring(100, 100, 92, 7, Color(1, 1, 1, 0.85f));
        // Even i are vertical and odd ones horizontal, and the first two take the negative side.
        // For i = 0 the centre is (100, 34), with the base at y 40 and the tip at y 26, so the
        // chevron points away from the middle; i = 3 gives (166, 100) with its tip at x 174.
        for (int i = 0; i < 4; ++i) {
            // Chevrons toward the four directions.
            float s = i < 2 ? -1.0f : 1.0f;
            bool vertical = i % 2 == 0;
            float cx = vertical ? 100 : 100 + s * 66, cy = vertical ? 100 + s * 66 : 100;
            std::vector<glm::vec2> tri =
                vertical
                    ? std::vector<glm::vec2>{{cx - 12, cy - s * 6}, {cx + 12, cy - s * 6}, {cx, cy + s * 8}}
                    : std::vector<glm::vec2>{{cx - s * 6, cy - 12}, {cx - s * 6, cy + 12}, {cx + s * 8, cy}};
            p.FillPolygon(tri, Color(1, 1, 1, 0.8f));
        }
    }
    {
        engine::Painter p = atlas.Add("joy_knob", 120, 120);
        p.SoftCircle(60, 66, 56, Color(0, 0, 0, 0.4f), 0.5f);
        p.FillCircle(60, 60, 50, Color::FromBytes(250, 250, 244));
        p.FillCircle(60, 60, 38, Color::FromBytes(236, 240, 228));
        p.Ring(60, 60, 50, 4, Color::FromBytes(120, 170, 90));
    }
    {
        engine::Painter p = atlas.Add("tree_icon", 96, 96);
        p.FillCircle(48, 48, 46, Color::FromBytes(244, 236, 204));
        p.FillRoundedRect(42, 50, 12, 32, 4, Color::FromBytes(132, 92, 58));
        p.FillCircle(48, 38, 24, Color::FromBytes(86, 160, 70));
        p.FillCircle(34, 48, 15, Color::FromBytes(70, 140, 60));
        p.FillCircle(62, 48, 15, Color::FromBytes(100, 176, 80));
        p.FillCircle(56, 30, 5, Color::FromBytes(226, 70, 60));
    }
    {
        // A pointing hand for the hint.
        engine::Painter p = atlas.Add("hand", 120, 150, {0.35f, 0.9f});
        // Each part is painted twice, first in the edge colour and then in skin 4 smaller on each
        // side, which leaves the outline. The finger's skin runs down into the palm, and the
        // palm's skin covers the finger's lower edge, so the two join without a line between them.
        Color skin = Color::FromBytes(255, 236, 214), edge = Color::FromBytes(90, 70, 60);
        p.FillRoundedRect(26, 4, 34, 92, 17, edge);
        p.FillRoundedRect(30, 8, 26, 88, 13, skin);
        p.FillRoundedRect(20, 66, 86, 78, 26, edge);
        p.FillRoundedRect(24, 70, 78, 70, 22, skin);
        p.FillCircle(18, 92, 16, edge);
        p.FillCircle(18, 92, 12, skin);
    }
    return atlas.Build();
}

void BuildMapPanel(engine::GameObject& root, const engine::SpriteAtlas& atlas) {
    Stretch(&root);
    auto* panel = root.AddComponent<MapPanel>();
    engine::GameObject* card = MakeRect("Card", root.transform());
    // Hangs from the top left corner, 262 below the top edge and 124 tall, so it ends at 386.
    Place(card, {0, 1}, {0, 1}, {28, -262}, {330, 124});
    MakeSpriteImage(card, atlas.GetSprite("card"), Color::FromBytes(34, 60, 40, 200), true);

    Place(MakeRect("Icon", card->transform()), {0, 0.5f}, {0, 0.5f}, {14, 0}, {96, 96});
    MakeSpriteImage(card->transform()->Find("Icon")->gameObject(), atlas.GetSprite("tree_icon"),
                    Color::White());

    engine::GameObject* count = MakeRect("Count", card->transform());
    Place(count, {0, 1}, {0, 1}, {124, -10}, {196, 60});
    auto* text = MakeText(count, "0/0", 50, Color::FromBytes(250, 246, 226));
    text->alignment = engine::TextAnchor::MiddleLeft;
    text->bold = true;
    panel->tx_count = text;

    engine::GameObject* bar = MakeRect("Time", card->transform());
    Place(bar, {0, 0}, {0, 0}, {126, 22}, {180, 26});
    auto* slider = bar->AddComponent<engine::Slider>();
    // The slider only displays time, so the player must not be able to drag it.
    slider->SetInteractable(false);
    MakeSpriteImage(MakeRect("Background", bar->transform()), atlas.GetSprite("bar"), Color(0, 0, 0, 0.35f),
                    true);
    Stretch(bar->transform()->Find("Background")->gameObject());
    // Added after the background, so that it draws on top of it. The slider resizes this rect
    // through fillRect to show its value.
    engine::GameObject* fill = MakeRect("Fill", bar->transform());
    Stretch(fill);
    MakeSpriteImage(fill, atlas.GetSprite("bar"), Color::FromBytes(140, 214, 96), true);
    slider->fillRect = fill->transformAs<engine::RectTransform>();
    slider->SetValueWithoutNotify(0);
    panel->slider_time = slider;
}

void BuildTouchPanel(engine::GameObject& root, const engine::SpriteAtlas& atlas) {
    Stretch(&root);
    // The touch surface: the one raycast target of the panel.
    MakeImage(&root, Color::Clear(), true);
    auto* panel = root.AddComponent<TouchPanel>();

    engine::GameObject* sight = MakeRect("Sight", root.transform());
    Stretch(sight);
    auto* group = sight->AddComponent<engine::CanvasGroup>();
    // Hidden by alpha and not by deactivating, so the objects stay live. With blocksRaycasts off,
    // the base and knob never take a touch away from the surface on the root, even while they are
    // visible under the finger.
    group->alpha = 0;
    group->blocksRaycasts = false;
    panel->Group_Sight = group;
    engine::GameObject* bg = MakeRect("Bg", sight->transform());
    panel->rect_bg = Place(bg, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    MakeSpriteImage(bg, atlas.GetSprite("joy_base"), Color::White());
    engine::GameObject* knob = MakeRect("Drag", sight->transform());
    // The knob is a sibling of the base with the same centre anchor, not its child, so both
    // positions are in the same space and moving the base doesn't carry the knob along.
    panel->rect_drag = Place(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});
    // A little see-through, so the character under the finger still shows.
    MakeSpriteImage(knob, atlas.GetSprite("joy_knob"), Color(1, 1, 1, 0.82f));

    // A bare marker without an image, so it draws nothing and catches no touches.
    panel->rect_PlayerPos =
        Place(MakeRect("PlayerPos", root.transform()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {8, 8});

    // The hint: a hand that presses and drags to and fro over a faint joystick.
    engine::GameObject* guide = MakeRect("Guide", root.transform());
    Place(guide, {0.5f, 0}, {0.5f, 0.5f}, {0, 760}, {420, 240});
    MakeSpriteImage(MakeRect("Base", guide->transform()), atlas.GetSprite("joy_base"), Color(1, 1, 1, 0.7f));
    Place(guide->transform()->Find("Base")->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {170, 170});
    engine::GameObject* hand = MakeRect("Hand", guide->transform());
    // The pivot equals the one given to the sprite. It falls 0.35 * 120 = 42 from the left and 15
    // below the top, inside the fingertip, so the animated position moves the fingertip and not
    // the middle of the hand.
    Place(hand, {0.5f, 0.5f}, {0.35f, 0.9f}, {0, 0}, {120, 150});
    MakeSpriteImage(hand, atlas.GetSprite("hand"), Color::White());
    auto controller = std::make_shared<engine::AnimatorController>("touch_hint");
    auto clip = std::make_shared<engine::AnimationClip>("Drag", 2.0f, true);
    // The track finds its target by the child's name below the Animator's object, so renaming
    // "Hand" would stop the motion. Together the two curves trace a shallow V: the centre at 0,
    // (90, 30) at 0.5 seconds, the centre again at 1, (-90, 30) at 1.5. Both end at 2 where they
    // began, so the repeat shows no jump.
    clip->AddTrack("Hand", "localPosition.x",
                   engine::AnimationCurve::Polyline({{0, 0}, {0.5f, 90}, {1.0f, 0}, {1.5f, -90}, {2.0f, 0}}));
    clip->AddTrack("Hand", "localPosition.y",
                   engine::AnimationCurve::Polyline({{0, 0}, {0.5f, 30}, {1.0f, 0}, {1.5f, 30}, {2.0f, 0}}));
    controller->AddState("Drag", clip);
    guide->AddComponent<engine::Animator>()->SetController(controller);
    panel->go_Guide = guide;
}

}  // namespace

void RegisterWorldPanels() {
    // Painted at registration and captured by value in both builders, so the shared pointer keeps
    // the atlas alive as long as either builder is registered. The builders can then take a plain
    // reference, which is valid for the whole call.
    auto atlas = PaintSprites();
    engine::Resources::RegisterPrefab(
        "UI/Prefabs/MapPanel", [atlas](engine::GameObject& root) { BuildMapPanel(root, *atlas); }, Rect);
    engine::Resources::RegisterPrefab(
        "UI/Prefabs/TouchPanel", [atlas](engine::GameObject& root) { BuildTouchPanel(root, *atlas); }, Rect);
}

}  // namespace grove::content

// The equipment screens: the item tile, the equipment window with its worn slots, the item
// window, the merge and salvage windows and the main-screen button. Laid out on the 1080x1920
// reference canvas.
#include <array>
#include <memory>
#include <string>

#include "content/Authoring.h"
#include "content/atlases/IconArt.h"
#include "content/prefabs/Prefabs.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/equip/BtnBarEquip.h"
#include "game/equip/BtnEquipPanel.h"
#include "game/equip/EquipDataPanel.h"
#include "game/equip/EquipItem.h"
#include "game/equip/EquipPanel.h"
#include "game/equip/MergePanel.h"
#include "game/equip/SalvagePanel.h"
#include "game/ui/ScaleToFit.h"
#include "game/ui/UGUIAtlas.h"
#include "game/ui/effects/ParticleImage.h"
#include "game/ui/effects/ParticleSystemTarget.h"

namespace grove::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;

// Black at 55 percent alpha for the Dim layer that Window stretches over the screen, so what lies
// behind stays faintly visible.
const Color kShade = Color(0, 0, 0, 0.55f);

// ---- sprites of these screens, painted once

std::shared_ptr<engine::SpriteAtlas> BuildAtlas() {
    // The sheet is 512x256. The 240-high figure takes nearly the full height, and the seven
    // sprites together cover 68096 of the 131072 pixels, so a taller or much larger sprite needs a
    // bigger sheet here.
    engine::AtlasBuilder atlas("EquipSprites", 512, 256);
    {
        // Each sprite is painted in its own block, so its painter is gone before the next Add and
        // before Build.
        engine::Painter p = atlas.Add("arrow_up", 64, 64);
        p.FillCircle(32, 32, 30, Color::FromBytes(40, 120, 40));
        // Painter coordinates grow downwards: the tip is at y 10 and the foot of the shaft at y
        // 54, which is what makes the arrow point up.
        p.FillPolygon({{32, 10}, {54, 34}, {40, 34}, {40, 54}, {24, 54}, {24, 34}, {10, 34}},
                      Color::FromBytes(140, 240, 110));
    }
    {
        engine::Painter p = atlas.Add("lock", 64, 64);
        art::Padlock(p, 32, 34, 44);
    }
    {
        engine::Painter p = atlas.Add("check", 64, 64);
        p.FillCircle(32, 32, 28, Color::FromBytes(72, 180, 70));
        // The two strokes share the point (28, 43), so they join into one tick without a gap.
        p.Line(18, 33, 28, 43, 7, Color::White());
        p.Line(28, 43, 47, 22, 7, Color::White());
    }
    {
        // The 28-pixel border is for sliced drawing. Both rounded shapes finish their corner curve
        // at pixel 26 (2 + 24 and 8 + 18), inside the border, so the corners keep their shape
        // while the middle 40 pixels stretch. A larger radius needs a larger border.
        engine::Painter p = atlas.Add("slot", 96, 96, {0.5f, 0.5f}, glm::vec4(28));
        p.FillRoundedRect(2, 2, 92, 92, 24, Color::FromBytes(120, 92, 66));
        p.FillRoundedRect(8, 8, 80, 80, 18, Color::FromBytes(214, 196, 168));
    }
    {
        // The character in the window: a figure in the game's colours.
        engine::Painter p = atlas.Add("figure", 160, 240);
        // Later shapes cover earlier ones, so the order builds the body: shadow, legs, trunk over
        // the leg tops (it reaches y 172, the legs start at 150), arms, head, eyes and last the
        // cap over the crown.
        p.SoftEllipse(80, 226, 62, 12, Color(0, 0, 0, 0.25f), 0.4f);
        p.FillRoundedRect(46, 150, 26, 76, 12, Color::FromBytes(70, 90, 140));
        p.FillRoundedRect(88, 150, 26, 76, 12, Color::FromBytes(70, 90, 140));
        p.FillRoundedRect(36, 80, 88, 92, 30, Color::FromBytes(90, 160, 90));
        p.FillRoundedRect(16, 90, 26, 64, 12, Color::FromBytes(255, 214, 180));
        p.FillRoundedRect(118, 90, 26, 64, 12, Color::FromBytes(255, 214, 180));
        p.FillCircle(80, 48, 38, Color::FromBytes(255, 222, 190));
        p.FillCircle(66, 46, 5, kInk);
        p.FillCircle(94, 46, 5, kInk);
        p.FillRoundedRect(40, 10, 80, 26, 12, Color::FromBytes(150, 96, 50));
    }
    {
        engine::Painter p = atlas.Add("plus", 64, 64);
        // Both bars are 12 thick and centred on 32, so they cross in the square from 26 to 38.
        p.FillRoundedRect(26, 8, 12, 48, 5, kCream);
        p.FillRoundedRect(8, 26, 48, 12, 5, kCream);
    }
    {
        engine::Painter p = atlas.Add("equals", 64, 64);
        // Despite its key this is an arrow pointing right: a shaft from x 8 to 44 and a head with
        // its tip at (60, 32). It stands between the inputs and the result in the merge and
        // salvage windows.
        p.FillPolygon({{8, 18}, {44, 18}, {44, 6}, {60, 32}, {44, 58}, {44, 46}, {8, 46}}, kCream);
    }
    return atlas.Build();
}

std::shared_ptr<engine::Sprite> Own(const std::string& name) {
    // The atlas is painted on the first request and then kept for the rest of the run, so later
    // calls are plain lookups. If Build returned null, the next call would try again.
    static std::shared_ptr<engine::SpriteAtlas> atlas;
    if (!atlas) atlas = BuildAtlas();
    return atlas ? atlas->GetSprite(name) : nullptr;
}

// ---- layout helpers

// Anchored to a share of the parent (min and max corners), so it scales with the tile.
GameObject* Share(const std::string& name, engine::Transform* parent, glm::vec2 min, glm::vec2 max) {
    GameObject* go = MakeRect(name, parent);
    auto* rt = go->transformAs<RectTransform>();
    // Offsets are measured from the anchors, so zeroing them puts the edges exactly on the given
    // shares. The icon's 0.12 to 0.88 covers 0.76 of the width: 136.8 on a 180 tile and 167.2 on a
    // 220 one, with no code to resize it.
    rt->SetAnchors(min, max);
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    return go;
}

engine::Image* Picture(GameObject* go, std::shared_ptr<engine::Sprite> sprite, bool sliced = false) {
    // The white tint leaves the sprite's painted colours as they are. Several callers pass a null
    // sprite for a picture that has no fixed content when the prefab is built, and keep the
    // returned image in a panel field.
    return MakeSpriteImage(go, std::move(sprite), Color::White(), sliced);
}

// A labelled button; the label is a localisation key.
engine::Button* TextButton(const std::string& name, engine::Transform* parent, glm::vec2 anchor,
                           glm::vec2 pos, glm::vec2 size, const std::string& sprite, const std::string& key,
                           const std::string& text) {
    // The key is used just as the name of the label object, while the text is what the label
    // starts with. Renaming that object therefore changes the key.
    GameObject* go = Box(name, parent, anchor, pos, size);
    engine::Button* button = MakeButton(go, Picture(go, GameSprite(sprite), true));
    // The label box is 24 narrower and 16 lower than the button, so a 200x90 button gives its text
    // 176x74 and keeps the words off the rim.
    FitLabel(Box(key, go->transform(), {0.5f, 0.5f}, {0, 0}, size - glm::vec2(24, 16)), text, 46,
             Color::White());
    return button;
}

// The inactive look of a button: the same shape in grey, taking no taps.
GameObject* GreyLook(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                     glm::vec2 size, const std::string& key, const std::string& text) {
    // Callers give this the same anchor, position and size as the live button and create it first,
    // so the two swap in place. It is a picture and a label without a Button component. Keep its
    // label inset equal to TextButton's, or the text would jump when they swap.
    GameObject* go = Box(name, parent, anchor, pos, size);
    Picture(go, GameSprite("btn_grey"), true);
    FitLabel(Box(key, go->transform(), {0.5f, 0.5f}, {0, 0}, size - glm::vec2(24, 16)), text, 46,
             Color::White());
    return go;
}

engine::Button* CloseButton(engine::Transform* window) {
    // Anchor and pivot are both the top right corner, so the offset is a plain 20 gap from the
    // window's edges at whatever window size.
    GameObject* go = Box("btn_close", window, {1, 1}, {-20, -20}, {100, 100}, {1, 1});
    return MakeButton(go, Picture(go, GameSprite("btn_close")));
}

// A full-screen shade and a window of `size` in the middle.
GameObject* Window(GameObject& root, glm::vec2 size, const std::string& titleKey, const std::string& title,
                   engine::Text** titleText = nullptr) {
    // The root fills its parent, then come Dim and the window in that sibling order, which keeps
    // the shade beneath the window.
    Stretch(&root);
    MakeImage(Stretch(MakeRect("Dim", root.transform()))->gameObject(), kShade, true);
    GameObject* window = Box("Window", root.transform(), {0.5f, 0.5f}, {0, 0}, size);
    // The panel picture takes pointer hits itself, so a tap on an empty part of the window ends
    // there and does not reach what lies behind it.
    Picture(window, GameSprite("panel_bg"), true)->raycastTarget = true;
    // The fitting component goes on the window and not on the root. On the root it would act on
    // Dim as well, and the shade has to keep covering the full screen.
    window->AddComponent<ScaleToFit>();
    // The title gives up 260 of the width, 130 at each side. The close button takes 120 from the
    // right edge (20 gap plus 100), so even a full-width title stays clear of it: 740 wide in a
    // 1000 window.
    engine::Text* text = FitLabel(Box(titleKey, window->transform(), {0.5f, 1}, {0, -70}, {size.x - 260, 90}),
                                  title, 60, kInk);
    // Optional result for a window whose title changes at run time. The item window passes a
    // pointer because its title shows tx_name; the others leave it null.
    if (titleText) *titleText = text;
    return window;
}

// A vertical scroll view whose content is a grid of tiles that grows with them.
engine::Transform* ScrollGrid(engine::Transform* parent, glm::vec2 pos, glm::vec2 size, int columns,
                              float cell, float spacing) {
    // Anchor and pivot are at the top centre, so pos.y is the distance from the parent's top edge
    // to the view's top edge.
    GameObject* view = Box("Scroll", parent, {0.5f, 1}, pos, size, {0.5f, 1});
    MakeImage(view, Color(0.45f, 0.33f, 0.22f, 0.16f), true);
    // Without the mask, tiles scrolled past the view would be drawn over the rest of the window.
    view->AddComponent<engine::RectMask2D>();
    // The top pivot makes the content grow downwards as rows are added, so the first row stays at
    // the top of the view.
    GameObject* content = Box("Content", view->transform(), {0.5f, 1}, {0, 0}, {size.x, size.y}, {0.5f, 1});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    // Column count, cell and spacing have to fit the view's width, because sideways scrolling is
    // off. Both callers use 5 columns of 164 with gaps of 14: 820 + 56 = 876, which leaves 44 of
    // the 920 for the side padding.
    grid->cellSize = {cell, cell};
    grid->spacing = {spacing, spacing};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->padding = {12, 12, 14, 14};
    // The height follows the rows and so sets how far the view can scroll. Twelve tiles in 5
    // columns make 3 rows, 3 x 164 + 2 x 14 = 520 plus the padding.
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->content = content->transformAs<RectTransform>();
    scroll->viewport = view->transformAs<RectTransform>();
    // Clamped stops the content at its ends instead of letting it be pulled past them.
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    // The caller gets the content, not the view: tiles have to be parented here for the grid to
    // place them and the scroll view to move them.
    return content->transform();
}

// ---- the item tile

void BuildTile(GameObject& root, EquipStateType state, bool follow) {
    auto* rt = root.transformAs<RectTransform>();
    // A starting size. The parts below are placed by shares, so a caller can set another size, but
    // it must do so after this call or this line overwrites it.
    rt->SetSizeDelta({180, 180});
    // The quality picture sits on the root itself and is also the button's graphic, so the whole
    // tile is the tap area and the other parts lie above it.
    engine::Image* quality = Picture(&root, IconSprite("quality_0_0"));
    auto* tile = root.AddComponent<EquipItem>();
    // State and follow are stored on the component for EquipItem to act on. Nothing in this
    // builder branches on them, so tiles of every state have the same parts.
    tile->equipStateType = state;
    tile->b_AddValueChange = follow;
    tile->img_quality = quality;
    tile->btn_Self = MakeButton(&root, quality);
    engine::Image* icon =
        Picture(Share("img_icon", root.transform(), {0.12f, 0.14f}, {0.88f, 0.9f}), nullptr);
    icon->preserveAspect = true;
    tile->img_icon = icon;
    GameObject* equip = Share("go_equip", root.transform(), {0.04f, 0.74f}, {0.26f, 0.96f});
    // img_quality_2 is a child of go_equip and fills it, so switching go_equip off hides both.
    tile->go_equip = equip;
    tile->img_quality_2 = Picture(Share("img_quality_2", equip->transform(), {0, 0}, {1, 1}), nullptr);
    tile->img_type = Picture(Share("img_type", root.transform(), {0.72f, 0.72f}, {0.98f, 0.98f}), nullptr);
    GameObject* strip = Share("levelBack", root.transform(), {0.1f, 0.03f}, {0.9f, 0.25f});
    Picture(strip, GameSprite("tips_bg"), true);
    tile->tx_level =
        FitLabel(Share("tx_level", strip->transform(), {0, 0}, {1, 1}), "lv.1", 32, Color::White());
    // The arrow takes the left side just above the level strip (the strip ends at 0.25, the arrow
    // starts at 0.26) and starts hidden.
    tile->sp_levelup =
        Picture(Share("sp_levelup", root.transform(), {0.02f, 0.26f}, {0.3f, 0.54f}), Own("arrow_up"));
    tile->sp_levelup->gameObject()->SetActive(false);
    // The merge covers are made last so they lie over the icon, badges and level. A cover shows
    // when both it and go_Merge are active; all three start off, so switching on a cover alone
    // shows nothing.
    GameObject* merge = Share("go_Merge", root.transform(), {0, 0}, {1, 1});
    tile->go_Merge = merge;
    GameObject* lock = Share("go_Merge_Lock", merge->transform(), {0, 0}, {1, 1});
    // A dark veil over the full tile with the padlock in the middle, so the item under it stays
    // recognisable.
    MakeImage(lock, Color(0.1f, 0.08f, 0.06f, 0.6f));
    Picture(Share("lock", lock->transform(), {0.3f, 0.3f}, {0.7f, 0.7f}), Own("lock"))->preserveAspect = true;
    lock->SetActive(false);
    tile->go_Merge_Lock = lock;
    GameObject* select = Share("go_Merge_Select", merge->transform(), {0, 0}, {1, 1});
    // The tint is weak (alpha 0.28) and the tick sits in the upper right corner, which leaves the
    // icon readable on a chosen tile.
    MakeImage(select, Color(0.3f, 0.8f, 0.3f, 0.28f));
    Picture(Share("check", select->transform(), {0.6f, 0.6f}, {0.98f, 0.98f}), Own("check"))->preserveAspect =
        true;
    select->SetActive(false);
    tile->go_Merge_Select = select;
    merge->SetActive(false);
}

// A tile made here (not pooled), for the slots and previews of the windows.
EquipItem* Tile(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                float size, EquipStateType state, bool follow = true) {
    GameObject* go = MakeRect(name, parent);
    // Building comes first because BuildTile sets the size to 180x180; the size set below has to
    // win.
    BuildTile(*go, state, follow);
    auto* rt = go->transformAs<RectTransform>();
    // Both anchors are the same point, so the size delta is the tile's real size and does not
    // change with the parent.
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta({size, size});
    rt->SetAnchoredPosition(pos);
    return go->GetComponent<EquipItem>();
}

// ---- the equipment window

void BuildEquipPanel(GameObject& root) {
    GameObject* window = Window(root, {1000, 1700}, "@Ui_Title_Equip", "Equipment");
    // The panel component lives on the prefab root, above both Dim and the window, so acting on
    // its object covers the shade too.
    auto* panel = root.AddComponent<EquipPanel>();
    panel->btn_close = CloseButton(window->transform());

    // The character between the worn slots: three on each side, the pet below.
    GameObject* stage = Box("Stage", window->transform(), {0.5f, 1}, {0, -140}, {920, 700}, {0.5f, 1});
    // The stage ends 840 below the window's top (140 + 700) and the tile list starts at 860.
    // Moving one means moving the other.
    MakeImage(stage, Color(0.55f, 0.75f, 0.5f, 0.35f));
    GameObject* figure = Box("playerModel", stage->transform(), {0.5f, 0.5f}, {0, 60}, {280, 420});
    Picture(figure, Own("figure"))->preserveAspect = true;
    panel->playerModel = figure;
    // Pairs a kind of equipment with the slot's position, measured from the centre of the stage
    // with y upwards.
    struct Slot {
        EquipType type;
        glm::vec2 pos;
    };
    // Rows are 200 apart for slots of 180, a gap of 20, and a column reaches 340 + 90 = 430 of the
    // stage's half width of 460. The pet's slot tops out at -165, just under the figure, which
    // ends at 60 - 210 = -150. The array size must match the entries.
    const std::array<Slot, 7> slots = {
        Slot{EquipType::Hat, {-340, 250}},     Slot{EquipType::Clothing, {-340, 50}},
        Slot{EquipType::Weapon, {-340, -150}}, Slot{EquipType::Backpack, {340, 250}},
        Slot{EquipType::Belt, {340, 50}},      Slot{EquipType::Shoe, {340, -150}},
        Slot{EquipType::Pet, {0, -255}}};
    for (const Slot& s : slots) {
        GameObject* go =
            Box("BtnBarEquip_" + EnumString(s.type), stage->transform(), {0.5f, 0.5f}, s.pos, {180, 180});
        engine::Image* back = Picture(go, Own("slot"), true);
        GameObject* badge = Box("img_typeicon", go->transform(), {0.5f, 0.5f}, {0, 0}, {64, 64});
        MakeImage(badge, Color(1, 1, 1, 0.55f));
        // The kind, the button and the badge child are all in place before DoLoad is called. Keep
        // that call last, so it can rely on them.
        auto* bar = go->AddComponent<BtnBarEquip>();
        bar->en_EquipType = s.type;
        bar->btn_self = MakeButton(go, back);
        bar->DoLoad();
        // The list keeps the order of the array above, Hat first and Pet last.
        panel->Btn_Equips.emplace_back(bar);
    }
    // Two buttons with the same starting text mirror each other in the lower corners. They differ
    // in field, colour and key: this one has the button key, btn_BySlot the title key.
    panel->btn_Merge = TextButton("btn_Merge", stage->transform(), {1, 0}, {-120, 55}, {200, 90},
                                  "btn_yellow", "@Ui_Btn_Merge", "Merge");
    panel->btn_BySlot = TextButton("btn_BySlot", stage->transform(), {0, 0}, {120, 55}, {200, 90}, "btn_blue",
                                   "@Ui_Title_Merge", "Merge");

    // The tiles' parent. The list covers 860 to 1420 from the window's top and stays above the
    // blueprint heading.
    panel->tran_Equips = ScrollGrid(window->transform(), {0, -860}, {920, 560}, 5, 164, 14);

    FitLabel(Box("@Ui_Equip_Drawings", window->transform(), {0.5f, 0}, {0, 220}, {880, 60}), "Blueprints", 40,
             kInk, TextAnchor::MiddleLeft);
    GameObject* drawings = Box("Drawings", window->transform(), {0.5f, 0}, {0, 110}, {920, 150});
    MakeImage(drawings, Color(0.45f, 0.33f, 0.22f, 0.16f));
    auto* row = drawings->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 10;
    row->childAlignment = TextAnchor::MiddleLeft;
    // With control and expansion off, the row leaves each entry at its own size and packs them
    // from the left instead of spreading them over the 920 width.
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->padding = {12, 12, 8, 8};
    panel->tran_Drawings = drawings->transform();
}

// ---- the item window

void BuildEquipDataPanel(GameObject& root) {
    // Filled by Window through its out parameter, since this title has to be rewritten and is kept
    // as tx_name.
    engine::Text* name = nullptr;
    GameObject* window = Window(root, {900, 1500}, "tx_name", "", &name);
    auto* panel = root.AddComponent<EquipDataPanel>();
    panel->tx_name = name;
    panel->btn_close = CloseButton(window->transform());
    // The 220 tile is centred at x 170 and ends at 280; the introduction starts at 310 and ends at
    // 850 of the 900 width.
    panel->equipItem =
        Tile("EquipItem", window->transform(), {0, 1}, {170, -250}, 220, EquipStateType::UseingTxTip);
    panel->tx_introduce =
        FitLabel(Box("tx_introduce", window->transform(), {0, 1}, {310, -250}, {540, 200}, {0, 0.5f}), "", 34,
                 kInk, TextAnchor::MiddleLeft, false);

    GameObject* gain = Box("Gain", window->transform(), {0.5f, 1}, {0, -420}, {800, 70});
    // Name and value hang from opposite ends of the row: 420 from the left and 300 from the right
    // leave 80 of the 800 between them, so long texts do not meet.
    panel->tx_attname =
        FitLabel(Box("tx_attname", gain->transform(), {0, 0.5f}, {0, 0}, {420, 70}, {0, 0.5f}), "", 40, kInk,
                 TextAnchor::MiddleLeft);
    panel->tx_range = FitLabel(Box("tx_range", gain->transform(), {1, 0.5f}, {0, 0}, {300, 70}, {1, 0.5f}),
                               "+0", 44, Color::FromBytes(50, 140, 50), TextAnchor::MiddleRight);

    GameObject* bar = Box("slider", window->transform(), {0.5f, 1}, {0, -500}, {800, 40});
    Picture(bar, GameSprite("tips_bg"), true);
    GameObject* area = Share("Fill Area", bar->transform(), {0, 0}, {1, 1});
    GameObject* fill = Share("Fill", area->transform(), {0, 0}, {1, 1});
    Picture(fill, GameSprite("btn_green"), true);
    auto* slider = bar->AddComponent<engine::Slider>();
    // The slider shows its value by moving the anchors of this rectangle. Fill and its area are
    // therefore stretched by shares and given no fixed size.
    slider->fillRect = fill->transformAs<RectTransform>();
    slider->minValue = 0;
    // The bar is a display; the player must not be able to drag it.
    slider->SetInteractable(false);
    panel->slider = slider;

    // The rarity effects; an item's quality switches on the first ones.
    for (int k = 0; k < 4; ++k) {
        // The lines sit at -580, -664, -748 and -832. A step of 84 for a height of 76 leaves gaps
        // of 8.
        GameObject* line = Box("Attribute" + std::to_string(k), window->transform(), {0.5f, 1},
                               {0, -580.0f - 84.0f * static_cast<float>(k)}, {800, 76});
        Picture(line, GameSprite("banner_bg"), true);
        GameObject* lock = Box("go_Lock", line->transform(), {0, 0.5f}, {44, 0}, {56, 56});
        Picture(lock, Own("lock"))->preserveAspect = true;
        engine::Text* info =
            FitLabel(Box("tx_info", line->transform(), {0, 0.5f}, {90, 0}, {690, 70}, {0, 0.5f}), "", 34,
                     kInk, TextAnchor::MiddleLeft, false);
        // Index k is the line's place from the top, and the effects are switched on from the
        // first, so the push order matters. The braces fill the entry as lock, then text.
        panel->attributeDatas.push_back({lock, info});
    }

    // The price of one level.
    GameObject* price = Box("go_layout", window->transform(), {0.5f, 1}, {0, -980}, {800, 90});
    // The picture, both amounts and the coin are children of this one object, so the whole price
    // can be hidden at once. The blueprint picture starts without a sprite, while the coin is
    // fixed.
    panel->go_layout = price;
    panel->img_Draw = Picture(Box("img_Draw", price->transform(), {0, 0.5f}, {50, 0}, {80, 80}), nullptr);
    panel->tx_drawing =
        FitLabel(Box("tx_drawing", price->transform(), {0, 0.5f}, {100, 0}, {260, 80}, {0, 0.5f}), "0/0", 40,
                 kInk, TextAnchor::MiddleLeft);
    Picture(Box("coin", price->transform(), {0.5f, 0.5f}, {30, 0}, {76, 76}), IconSprite("Gold"));
    panel->tx_gold = FitLabel(Box("tx_gold", price->transform(), {0.5f, 0.5f}, {80, 0}, {320, 80}, {0, 0.5f}),
                              "0/0", 40, kInk, TextAnchor::MiddleLeft);

    engine::Transform* w = window->transform();
    // Both grey looks are made before the live buttons at the same places, so they lie under them.
    // As built, each pair is active together; the panel has to choose which one shows.
    panel->go_Mask_Upgrade =
        GreyLook("go_Mask_Upgrade", w, {0.5f, 0}, {-210, 300}, {360, 120}, "@Ui_Btn_Upgrade", "Upgrade");
    panel->go_Mask_MaxLevel =
        GreyLook("go_Mask_MaxLevel", w, {0.5f, 0}, {210, 300}, {360, 120}, "@Ui_Btn_MaxLevel", "Max");
    panel->btn_Upgrade = TextButton("btn_Upgrade", w, {0.5f, 0}, {-210, 300}, {360, 120}, "btn_green",
                                    "@Ui_Btn_Upgrade", "Upgrade");
    panel->btn_MaxLevel = TextButton("btn_MaxLevel", w, {0.5f, 0}, {210, 300}, {360, 120}, "btn_yellow",
                                     "@Ui_Btn_MaxLevel", "Max");
    // Equip and Unequip share one place and are both active as built, so the panel must show one
    // at a time. Columns at -210 and 210 leave 60 between buttons of 360.
    panel->btn_Equip =
        TextButton("btn_Equip", w, {0.5f, 0}, {-210, 140}, {360, 120}, "btn_blue", "@Ui_Btn_Equip", "Equip");
    panel->btn_Unequip = TextButton("btn_Unequip", w, {0.5f, 0}, {-210, 140}, {360, 120}, "btn_grey",
                                    "@Ui_Btn_Unequip", "Unequip");
    panel->btn_rest = TextButton("btn_rest", w, {0.5f, 0}, {210, 140}, {360, 120}, "btn_yellow",
                                 "@Ui_Btn_Salvage", "Salvage");

    // The burst hangs on the item's tile, so equipItem has to be set before this line.
    auto* ps = CanvasBurst("ps_Upgrade", panel->equipItem->transform(), GameSprite("star"), 0.3f,
                           {0.5f, 0.8f}, {26.0f, 40.0f});
    // Sets the rate on the system that CanvasBurst returns, so it must come after that call.
    ps->emission.rateOverTime = 60.0f;
    panel->ps_Upgrade = ps;
}

// ---- the merge window

void BuildMergePanel(GameObject& root) {
    GameObject* window = Window(root, {1000, 1700}, "@Ui_Title_Merge", "Merge");
    auto* panel = root.AddComponent<MergePanel>();
    panel->btn_close = CloseButton(window->transform());
    engine::Transform* w = window->transform();

    GameObject* data = Box("go_Data", w, {0.5f, 1}, {0, -150}, {920, 300}, {0.5f, 1});
    MakeImage(data, Color(0.55f, 0.75f, 0.5f, 0.35f));
    panel->go_Data = data;
    // The three inputs are 180 apart for slots of 160. The result stands farther off at 300, which
    // leaves 105 between slot edges (95 to 200) for the 70-wide arrow.
    const float xs[4] = {-345, -165, 15, 300};
    for (int i = 0; i < 3; ++i) {
        // The slot pictures are separate from the tiles and made before them, so an empty place
        // still shows its frame when its tile is hidden. A tile of 150 on a slot of 160 leaves a
        // rim of 5.
        GameObject* back =
            Box("slot" + std::to_string(i), data->transform(), {0.5f, 0.5f}, {xs[i], 10}, {160, 160});
        Picture(back, Own("slot"), true);
    }
    GameObject* next = Box("slotNext", data->transform(), {0.5f, 0.5f}, {xs[3], 10}, {200, 200});
    Picture(next, Own("slot"), true);
    // Both pluses and the arrow share one parent so they can be switched together. Each plus is
    // halfway between two slots: -255 between -345 and -165, -75 between -165 and 15. Move them
    // along with xs.
    GameObject* signs = Share("go_Select", data->transform(), {0, 0}, {1, 1});
    Picture(Box("plus1", signs->transform(), {0.5f, 0.5f}, {-255, 10}, {40, 40}), Own("plus"));
    Picture(Box("plus2", signs->transform(), {0.5f, 0.5f}, {-75, 10}, {40, 40}), Own("plus"));
    Picture(Box("equals", signs->transform(), {0.5f, 0.5f}, {150, 10}, {70, 70}), Own("equals"));
    panel->go_Select = signs;
    // These tiles are made with follow off, unlike the item window's tile, which takes the
    // default.
    panel->equipItem_select_0 = Tile("equipItem_select_0", data->transform(), {0.5f, 0.5f}, {xs[0], 10}, 150,
                                     EquipStateType::MergeSelect, false);
    panel->equipItem_select_1 = Tile("equipItem_select_1", data->transform(), {0.5f, 0.5f}, {xs[1], 10}, 150,
                                     EquipStateType::MergeSelect, false);
    panel->equipItem_select_2 = Tile("equipItem_select_2", data->transform(), {0.5f, 0.5f}, {xs[2], 10}, 150,
                                     EquipStateType::MergeSelect, false);
    for (int i = 1; i <= 2; ++i) {
        // The second and third tiles get a cover; the first has none. The handles were assigned
        // just above, so this loop has to stay below them.
        EquipItem* slot = i == 1 ? panel->equipItem_select_1.get() : panel->equipItem_select_2.get();
        GameObject* mask = Share("go_select_mask_" + std::to_string(i), slot->transform(), {0, 0}, {1, 1});
        // The same colour as the slot sprite's inside, so a covered tile reads as an empty slot
        // with a question mark. As the tile's last child the cover lies over its icon and level,
        // and it goes away with the tile.
        MakeImage(mask, Color::FromBytes(214, 196, 168));
        FitLabel(Share("q", mask->transform(), {0, 0}, {1, 1}), "?", 80, Color::FromBytes(150, 120, 90));
        (i == 1 ? panel->go_select_mask_1 : panel->go_select_mask_2) = mask;
    }
    panel->equipItem_next = Tile("equipItem_next", data->transform(), {0.5f, 0.5f}, {xs[3], 10}, 190,
                                 EquipStateType::MergeNextQuality, false);
    GameObject* tips = Box("go_Tips", w, {0.5f, 1}, {0, -490}, {880, 60});
    FitLabel(Box("@Ui_Merge_Hint", tips->transform(), {0.5f, 0.5f}, {0, 0}, {880, 60}), "", 34, kInk);
    panel->go_Tips = tips;

    // The kind filter: a bar of toggles that folds open under its button.
    panel->btn_Filter =
        TextButton("btn_Filter", w, {0, 1}, {130, -580}, {200, 80}, "btn_blue", "FilterLabel", "Filter");
    // The bar sits at the height of the filter button and to its right: it runs from 250 to 970
    // across the window, and the button ends at 230.
    GameObject* types = Box("tran_TypeList", w, {0.5f, 1}, {110, -580}, {720, 90});
    Picture(types, GameSprite("banner_bg"), true);
    auto* group = types->AddComponent<engine::ToggleGroup>();
    auto* layout = types->AddComponent<engine::HorizontalLayoutGroup>();
    // Width sets the limit on kinds: eight toggles take 8 x 80 + 7 x 4 = 668 of the 720, while a
    // ninth would need 752.
    layout->spacing = 4;
    layout->padding = {8, 8, 5, 5};
    layout->childForceExpandWidth = false;
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childAlignment = TextAnchor::MiddleCenter;
    // Starts at -1 for the "All" toggle, so a toggle's child index is its kind's value plus one.
    // The cast to EquipType is made just for values from 0 up.
    for (int i = -1; i < static_cast<int>(EquipType::Quantity); ++i) {
        std::string kind = i < 0 ? "All" : EnumString(static_cast<EquipType>(i));
        GameObject* go = Box("Toggle_" + kind, types->transform(), {0, 0.5f}, {0, 0}, {80, 80});
        engine::Image* back = Picture(go, GameSprite("buff_bg_lock"), true);
        // The "on" picture covers the back and is shown by the toggle while it is selected. The
        // icon or text is made after it, so it stays visible in both states.
        GameObject* on = Share("on", go->transform(), {0, 0}, {1, 1});
        engine::Image* onImage = Picture(on, GameSprite("buff_bg"), true);
        if (i < 0)
            FitLabel(Share("all", go->transform(), {0, 0}, {1, 1}), "All", 30, kInk);
        else
            Picture(Share("icon", go->transform(), {0.12f, 0.12f}, {0.88f, 0.88f}),
                    IconSprite("bar_type_" + kind));
        auto* toggle = go->AddComponent<engine::Toggle>();
        toggle->targetGraphic = back;
        // The toggle is wired by hand and not through MakeButton, so its picture has to be told to
        // take taps.
        back->raycastTarget = true;
        toggle->graphic = onImage;
        // "All" starts selected and the rest off, set without raising a change event and before
        // joining the group, so the group begins with one choice.
        toggle->SetIsOnWithoutNotify(i < 0);
        toggle->SetGroup(group);
    }
    // Height scale 0 folds the bar flat while its objects stay active. Raising y to 1 opens it.
    types->transform()->SetLocalScale({1, 0, 1});
    panel->tran_TypeList = types->transform();
    panel->toole = group;

    panel->tran_List = ScrollGrid(w, {0, -640}, {920, 780}, 5, 164, 14);
    // The grey look is made first and in the same place as btn_Merge, so the live button covers it
    // while both are active.
    panel->go_btn_UnMerge =
        GreyLook("go_btn_UnMerge", w, {0.5f, 0}, {0, 130}, {420, 130}, "@Ui_Btn_Merge", "Merge");
    panel->btn_Merge =
        TextButton("btn_Merge", w, {0.5f, 0}, {0, 130}, {420, 130}, "btn_green", "@Ui_Btn_Merge", "Merge");
}

// ---- the salvage window

void BuildSalvagePanel(GameObject& root) {
    GameObject* window = Window(root, {860, 900}, "@Ui_Title_Salvage", "Salvage");
    auto* panel = root.AddComponent<SalvagePanel>();
    panel->btn_close = CloseButton(window->transform());
    engine::Transform* w = window->transform();
    // Tiles of 200 at -220 and 220 leave 240 between them for the 90-wide arrow.
    panel->equipItem = Tile("equipItem", w, {0.5f, 1}, {-220, -290}, 200, EquipStateType::Award, false);
    // The arrow is painted cream for the merge window; here it is tinted dark to stand out on the
    // light panel.
    Picture(Box("arrow", w, {0.5f, 1}, {0, -290}, {90, 90}), Own("equals"))->color = kInk;
    panel->equipItem_2 = Tile("equipItem_2", w, {0.5f, 1}, {220, -290}, 200, EquipStateType::Salvage, false);
    FitLabel(Box("@Ui_Salvage_Hint", w, {0.5f, 1}, {0, -440}, {780, 70}), "", 32, kInk,
             TextAnchor::MiddleCenter, false);
    GameObject* back = Box("Refund", w, {0.5f, 1}, {0, -560}, {700, 110});
    Picture(back, GameSprite("banner_bg"), true);
    Picture(Box("coin", back->transform(), {0, 0.5f}, {60, 0}, {80, 80}), IconSprite("Gold"));
    // Gold uses the left half of the row (it ends at 330 of 700) and blueprints the right half,
    // with icon and text at the same distances from the middle as gold has from the left edge.
    panel->tx_gold = FitLabel(Box("tx_gold", back->transform(), {0, 0.5f}, {110, 0}, {220, 80}, {0, 0.5f}),
                              "+0", 44, kInk, TextAnchor::MiddleLeft);
    panel->img_drawing =
        Picture(Box("img_drawing", back->transform(), {0.5f, 0.5f}, {60, 0}, {80, 80}), nullptr);
    panel->tx_drawing =
        FitLabel(Box("tx_drawing", back->transform(), {0.5f, 0.5f}, {110, 0}, {220, 80}, {0, 0.5f}), "+0", 44,
                 kInk, TextAnchor::MiddleLeft);
    panel->btn_Salvage = TextButton("btn_Salvage", w, {0.5f, 0}, {0, 120}, {420, 130}, "btn_yellow",
                                    "@Ui_Btn_Salvage", "Salvage");
}

}  // namespace

// BuildTile is local to this namespace block, so this is how other prefab code puts a tile inside
// its own object. Set the size after the call, because building resets it to 180x180.
void BuildEquipTile(GameObject& tile, EquipStateType state, bool follow) {
    BuildTile(tile, state, follow);
}

// Adds its parts to a root that belongs to the caller and leaves that root's own layout alone.
void BuildMainPanelEquipButton(GameObject& root) {
    GameObject* go = Box("BtnEquipPanel", root.transform(), {0, 0.5f}, {95, -150}, {150, 150});
    engine::Image* back = Picture(go, GameSprite("banner_bg"), true);
    Picture(Box("icon", go->transform(), {0.5f, 0.5f}, {0, 6}, {112, 112}), IconSprite("equip_Weapon_0"))
        ->preserveAspect = true;
    auto* button = go->AddComponent<BtnEquipPanel>();
    button->btn_self = MakeButton(go, back);
    // The arrow starts hidden, and it is made before the cover, so a locked button hides it.
    GameObject* up = Box("go_up", go->transform(), {1, 1}, {-20, -20}, {56, 56});
    Picture(up, Own("arrow_up"));
    up->SetActive(false);
    button->go_up = up;
    // Made as the last child, the cover lies over the icon and the arrow, with the padlock and the
    // required level on top. It starts off, so the button looks open until go_unlock is switched
    // on.
    GameObject* cover = Share("go_unlock", go->transform(), {0, 0}, {1, 1});
    MakeImage(cover, Color(0.12f, 0.1f, 0.08f, 0.7f), true);
    Picture(Box("lock", cover->transform(), {0.5f, 0.5f}, {0, 18}, {70, 70}), Own("lock"))->preserveAspect =
        true;
    button->tx_unlock = FitLabel(Box("tx_unlock", cover->transform(), {0.5f, 0}, {0, 30}, {140, 46}), "Lv.",
                                 34, Color::White());
    cover->SetActive(false);
    button->go_unlock = cover;

    // Collected blueprints fly from the character into the button.
    GameObject* emitter = Box("ps_Draw", root.transform(), {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* ps = emitter->AddComponent<engine::ParticleSystem>();
    // With no start on awake, no loop and a rate of 0 below, this system emits nothing by itself;
    // particles have to be requested.
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.startLifetime = {0.9f, 1.1f};
    ps->main.startSpeed = {120.0f, 260.0f};
    ps->main.startSize = {70.0f, 80.0f};
    // World space lets particles already in flight keep their path if the emitter is moved.
    ps->main.simulationSpace = engine::ParticleSimulationSpace::World;
    ps->shape.shape = engine::ParticleShape::Circle;
    ps->shape.radius = 10.0f;
    ps->emission.rateOverTime = 0.0f;
    emitter->AddComponent<ParticleImage>();
    auto* target = emitter->AddComponent<ParticleSystemTarget>();
    // The target is the button's own transform, so the flight still ends there if the button is
    // moved.
    target->Target = go->transform();
    button->ps_Draw = ps;
}

// Hands over builder functions, not finished objects. The tile needs a lambda because BuildTile
// takes a state and a follow flag besides the root; the windows match the expected form and are
// passed directly.
void RegisterEquipPrefabs() {
    engine::Resources::RegisterPrefab(
        std::string("UI/Prefabs/") + EquipItem::kPoolName,
        [](GameObject& root) { BuildTile(root, EquipStateType::BackPackList, true); }, Rect);
    engine::Resources::RegisterPrefab(EquipPanel::kPath, BuildEquipPanel, Rect);
    engine::Resources::RegisterPrefab(EquipDataPanel::kPath, BuildEquipDataPanel, Rect);
    engine::Resources::RegisterPrefab(MergePanel::kPath, BuildMergePanel, Rect);
    engine::Resources::RegisterPrefab(SalvagePanel::kPath, BuildSalvagePanel, Rect);
}

}  // namespace grove::content

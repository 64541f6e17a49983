// The spending screens: the main screen's upgrade, character and backpack buttons, the material
// upgrade window with its rows and best-buy card, the character-gain window with its ladder, and
// the backpack window. Windows stretch with the canvas so that they fit portrait and landscape.
#include <memory>

#include "content/Authoring.h"
#include "content/prefabs/Prefabs.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/ListScrollRect.h"
#include "game/ui/UGUIAtlas.h"
#include "game/ui/effects/ParticleImage.h"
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

namespace grove::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;

const Color kMuted = Color::FromBytes(130, 112, 96);

// Row and window sizes on the 1080-wide reference canvas.
constexpr glm::vec2 kUpgradeCell{920, 190};
// On the reference canvas a list is 1080 * 0.92 - 60 = 933.6 wide: Window spans 92% of the canvas
// width and the lists are inset by 30 on each side. Cells of 920 and 900 fit in that; one wider
// than the view would be cut by its mask.
constexpr glm::vec2 kStepCell{900, 170};
constexpr float kGroupHeader = 80;
constexpr glm::vec2 kMainButton{150, 150};

// ---- sprites of these screens, painted once

std::shared_ptr<engine::SpriteAtlas> BuildAtlas() {
    engine::AtlasBuilder atlas("UpgradeSprites", 512, 512);
    // Paints the disc that the three main buttons share and hands back the painter, so that the
    // caller draws its symbol on the same 128 by 128 tile. The order matters, as each circle
    // covers part of the one before: shadow, then rim, then a fill of radius 52 that leaves 8 of
    // the rim showing. The shadow's lowest point is 68 + 60 = 128, exactly the tile's edge, so it
    // can't move lower or grow without being cut.
    auto roundButton = [&](const char* name, Color fill, Color rim) {
        engine::Painter p = atlas.Add(name, 128, 128);
        p.FillCircle(64, 68, 60, Color(0, 0, 0, 0.22f));
        p.FillCircle(64, 62, 60, rim);
        p.FillCircle(64, 62, 52, fill);
        return p;
    };
    {
        engine::Painter p =
            roundButton("main_upgrade", Color::FromBytes(120, 200, 90), Color::FromBytes(60, 130, 50));
        // Painter coordinates grow downward: the arrow's tip is at y 22 and its foot at y 98.
        p.FillPolygon({{64, 22}, {98, 60}, {78, 60}, {78, 98}, {50, 98}, {50, 60}, {30, 60}}, kCream);
    }
    {
        engine::Painter p =
            roundButton("main_character", Color::FromBytes(110, 160, 230), Color::FromBytes(50, 96, 160));
        p.FillCircle(64, 44, 17, kCream);
        p.FillRoundedRect(36, 66, 56, 36, 16, kCream);
    }
    {
        engine::Painter p =
            roundButton("main_backpack", Color::FromBytes(236, 170, 70), Color::FromBytes(160, 100, 30));
        p.FillRoundedRect(38, 40, 52, 60, 12, kCream);
        p.Ring(64, 40, 13, 5, kCream);
        // The strip uses the button's own fill colour, so it reads as a slot cut through the cream
        // shape. If the fill passed to roundButton changes, this has to change with it.
        p.FillRect(46, 64, 36, 6, Color::FromBytes(236, 170, 70));
    }
    {
        engine::Painter p = atlas.Add("lock", 64, 64);
        p.Ring(32, 24, 13, 6, Color::FromBytes(90, 80, 70));
        p.FillRoundedRect(14, 28, 36, 30, 6, Color::FromBytes(90, 80, 70));
        p.FillCircle(32, 42, 5, Color::FromBytes(220, 210, 190));
    }
    {
        engine::Painter p = atlas.Add("spark", 32, 32);
        p.SoftCircle(16, 16, 16, Color::FromBytes(255, 240, 150), 0.3f);
    }
    {
        // The border of 12 equals the corner radius, so the round ends keep their shape while the
        // 32 - 24 = 8 in the middle stretches to the column's height.
        engine::Painter p = atlas.Add("column", 32, 32, {0.5f, 0.5f}, glm::vec4(12));
        p.FillRoundedRect(0, 0, 32, 32, 12, Color::FromBytes(120, 200, 90));
    }
    return atlas.Build();
}

// Paints the atlas on the first request and keeps it in a static for the rest of the run, so later
// calls only look a name up. That first request comes from a builder, not from
// RegisterUpgradePrefabs. The names are those given to atlas.Add in BuildAtlas and have to match
// them exactly.
std::shared_ptr<engine::Sprite> Sprite(const std::string& name) {
    static std::shared_ptr<engine::SpriteAtlas> atlas;
    if (!atlas) atlas = BuildAtlas();
    return atlas ? atlas->GetSprite(name) : nullptr;
}

// ---- layout helpers

// Stretched between two anchors with the given insets (left, bottom, right, top).
GameObject* Span(const std::string& name, engine::Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                 glm::vec4 insets) {
    GameObject* go = MakeRect(name, parent);
    auto* rt = go->transformAs<RectTransform>();
    // Offsets are measured from the anchors, positive to the right and up, so the right and top
    // insets are negated: insets {30, 30, 30, 350} become an offset min of (30, 30) and a max of
    // (-30, -350). When both anchors share a y, as for the title, the insets alone can't give a
    // height and the caller sets the offsets again.
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetOffsetMin({insets.x, insets.y});
    rt->SetOffsetMax({-insets.z, -insets.w});
    return go;
}

// Puts a Text on the given object, which must already have its final kind of rect, since best fit
// works against that box. The size passed in is the upper limit, not a fixed size.
engine::Text* RowLabel(GameObject* go, const std::string& text, int size, Color color,
                       TextAnchor align = TextAnchor::MiddleCenter, bool bold = false) {
    engine::Text* t = MakeText(go, text, size, color);
    t->alignment = align;
    t->bold = bold;
    // Long names and big prices shrink to their box instead of running out of it.
    t->resizeTextForBestFit = true;
    // Half the size is the floor, by integer division: a label of 42 may shrink to 21. Text too
    // long even for that no longer fits its box.
    t->resizeTextMinSize = size / 2;
    t->resizeTextMaxSize = size;
    return t;
}

// A pill button with a label; returns the button, the label through `label`.
engine::Button* PillButton(const std::string& name, engine::Transform* parent, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, const std::string& sprite,
                           const std::string& text, int fontSize, engine::Text** label = nullptr) {
    // The label always goes on a child called "tx", stretched over the button with insets of 16
    // and 8; UpgradeButtons finds it again by that name. The out pointer is written only if the
    // caller passed one, so buttons with fixed text can leave it out.
    GameObject* go = Box(name, parent, anchor, position, size);
    engine::Button* button = MakeButton(go, MakeSpriteImage(go, GameSprite(sprite), Color::White(), true));
    engine::Text* t = RowLabel(Span("tx", go->transform(), {0, 0}, {1, 1}, {16, 8, 16, 8}), text, fontSize,
                               Color::White(), TextAnchor::MiddleCenter, true);
    if (label) *label = t;
    return button;
}

// Anchored to the parent's top right corner, so the dot follows the corner whatever the parent's
// size. It is returned active; a caller that wants it hidden at first switches it off itself, as
// BuildUpgradeButtons does.
GameObject* RedDot(engine::Transform* parent, glm::vec2 position) {
    GameObject* dot = Box("go_Tips", parent, {1, 1}, position, {40, 40});
    MakeSpriteImage(dot, GameSprite("dot_red"));
    return dot;
}

engine::ParticleSystem* LevelUpSparks(engine::Transform* parent) {
    auto* system = CanvasBurst("ps_levelUp", parent, Sprite("spark"), 0.6f, {0.4f, 0.7f}, {24.0f, 40.0f});
    // No steady emission: the one burst at time 0 releases 18 sparks each time the system plays,
    // and nothing follows until it is played again.
    system->emission.rateOverTime = 0;
    system->emission.bursts = {{0, 18}};
    return system;
}

// The dim sheet and the window of a panel, with its title and close button; returns the window.
GameObject* Window(GameObject& root, const std::string& titleKey, const std::string& title,
                   engine::Ref<engine::Button>& close) {
    // The close button is written straight into the panel's own field through the reference, so
    // the panel component has to be on the root before this is called. Each of the three panel
    // builders adds it first for that reason.
    Stretch(&root);
    // The sheet is a raycast target over the whole canvas, so touches beside the window stop here
    // and don't reach the screen behind it.
    MakeImage(Stretch(MakeRect("Dim", root.transform()))->gameObject(), Color(0, 0, 0, 0.55f), true);
    GameObject* window = Span("Window", root.transform(), {0.04f, 0.04f}, {0.96f, 0.93f}, {0, 0, 0, 0});
    MakeSpriteImage(window, GameSprite("panel_bg"), Color::White(), true)->raycastTarget = true;
    // Both anchors lie on the window's top edge, so with these insets the bottom would be at 0 and
    // the top at -20, a height below zero. The next call moves the bottom to -120, which leaves a
    // strip 100 tall. The side insets of 120 keep the title clear of the close button, which takes
    // up 20 to 120 from the right edge.
    GameObject* titleGo = Span(titleKey, window->transform(), {0, 1}, {1, 1}, {120, 0, 120, 20});
    titleGo->transformAs<RectTransform>()->SetOffsetMin({120, -120});
    RowLabel(titleGo, title, 60, kInk, TextAnchor::MiddleCenter, true);
    GameObject* closeGo = Box("btn_close", window->transform(), {1, 1}, {-20, -20}, {100, 100}, {1, 1});
    close = MakeButton(closeGo, MakeSpriteImage(closeGo, GameSprite("btn_close")));
    return window;
}

// A vertical scroll view with a recycling list on its content.
ListScrollRect* ScrollList(engine::Transform* parent, glm::vec4 insets, glm::vec2 cell) {
    // The view clips and takes the drag, while the content below it is what moves. The list
    // component sits on the content, so a caller that parents something to list->transform() puts
    // it inside the scrolled area, where it moves with the rows.
    GameObject* view = Span("ScrollView", parent, {0, 0}, {1, 1}, insets);
    MakeImage(view, Color(0.55f, 0.42f, 0.28f, 0.12f), true);
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    // Anchor and pivot are both the top left corner, so when the content is given a size it grows
    // right and down from there. It starts at zero size, and nothing in this builder sizes it.
    GameObject* content = Box("Content", view->transform(), {0, 1}, {0, 0}, {0, 0}, {0, 1});
    scroll->content = content->transformAs<RectTransform>();
    scroll->viewport = view->transformAs<RectTransform>();
    auto* list = content->AddComponent<ListScrollRect>();
    list->mScrollRect = scroll;
    list->CellSize = cell;
    list->offsetMaxUp = 10;
    list->offsetMaxDown = 20;
    return list;
}

// ---- the material-upgrade window

// The buy button and its two capped looks, on the right of a row.
void UpgradeButtons(UpgradeItem* row, engine::Transform* face) {
    // The three looks share one position and size, so showing one means hiding the other two. As
    // built, only the buy button is active. The coin and the dot are its children and disappear
    // together with it.
    engine::Text* price = nullptr;
    engine::Button* buy =
        PillButton("btn_upgrade", face, {1, 0.5f}, {-150, 0}, {260, 120}, "btn_green", "0", 44, &price);
    row->btn_upgrade = buy;
    row->go_btn_upgrade = buy->gameObject();
    row->tx_price = price;
    MakeSpriteImage(Box("coin", buy->transform(), {0, 1}, {6, -6}, {44, 44}, {0, 1}),
                    UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Icon, "Gold"));
    row->go_CanUp = RedDot(buy->transform(), {-6, -6});

    engine::Text* capt = nullptr;
    GameObject* camp =
        PillButton("go_un_btn_upgrade", face, {1, 0.5f}, {-150, 0}, {260, 120}, "btn_grey", "", 34, &capt)
            ->gameObject();
    row->go_un_btn_upgrade = camp;
    row->tx_capt = capt;
    camp->SetActive(false);
    GameObject* max =
        PillButton("go_max_btn_upgrade", face, {1, 0.5f}, {-150, 0}, {260, 120}, "btn_yellow", "MAX", 46)
            ->gameObject();
    // PillButton names every label "tx", so this one gets its key as a name afterwards. Find has
    // to run before the rename, and it depends on the child's name in PillButton: its result is
    // used without a check.
    max->transform()->Find("tx")->gameObject()->SetName("@Ui_Max");
    row->go_max_btn_upgrade = max;
    max->SetActive(false);
}

// Builds the row that BuildUpgradePanel keeps as its template. It has two faces of equal size, one
// for an unlocked material and one for a locked one, and only one is meant to be seen at a time.
// The row is 16 lower than its cell, 174 in 190, which leaves the gap between neighbouring rows.
GameObject* BuildUpgradeRow(engine::Transform* parent) {
    GameObject* go = Box("UpgradeItem", parent, {0.5f, 0.5f}, {0, 0}, kUpgradeCell - glm::vec2(0, 16));
    auto* row = go->AddComponent<UpgradeItem>();

    GameObject* face = Span("go_unlocked", go->transform(), {0, 0}, {1, 1}, {0, 0, 0, 0});
    MakeSpriteImage(face, GameSprite("buff_bg"), Color::White(), true);
    GameObject* icon = Box("img_icon", face->transform(), {0, 0.5f}, {90, 0}, {124, 124});
    row->img_icon = MakeImage(icon, Color::White());
    row->img_icon->preserveAspect = true;
    row->tx_name = RowLabel(Box("tx_name", face->transform(), {0, 0.5f}, {175, 34}, {380, 64}, {0, 0.5f}), "",
                            42, kInk, TextAnchor::MiddleLeft, true);
    row->tx_level = RowLabel(Box("tx_level", face->transform(), {0, 0.5f}, {175, -34}, {150, 56}, {0, 0.5f}),
                             "Lv.1", 38, Color::FromBytes(60, 140, 60), TextAnchor::MiddleLeft, true);
    // Groups the second icon with its count on the level's line. The level box runs from 175 to
    // 325 and this one starts at 340, so the two stay apart even when the level text fills its
    // box.
    GameObject* carried = Box("Carried", face->transform(), {0, 0.5f}, {340, -34}, {200, 56}, {0, 0.5f});
    GameObject* icon2 = Box("img_icon_2", carried->transform(), {0, 0.5f}, {24, 0}, {44, 44});
    row->img_icon_2 = MakeImage(icon2, Color::White());
    row->img_icon_2->preserveAspect = true;
    row->tx_count = RowLabel(Box("tx_count", carried->transform(), {0, 0.5f}, {54, 0}, {140, 50}, {0, 0.5f}),
                             "0", 34, kMuted, TextAnchor::MiddleLeft);
    UpgradeButtons(row, face->transform());
    row->go_unlocked = face;

    // Covers the same area as the unlocked face and starts hidden, so a fresh row looks unlocked
    // until the two are switched.
    GameObject* locked = Span("go_ununlocked", go->transform(), {0, 0}, {1, 1}, {0, 0, 0, 0});
    MakeSpriteImage(locked, GameSprite("buff_bg_lock"), Color::White(), true);
    MakeSpriteImage(Box("lock", locked->transform(), {0, 0.5f}, {90, 0}, {80, 80}), Sprite("lock"));
    row->tx_unlock = RowLabel(Span("tx_unlock", locked->transform(), {0, 0}, {1, 1}, {170, 10, 40, 10}), "",
                              44, Color::FromBytes(80, 74, 68), TextAnchor::MiddleLeft, true);
    locked->SetActive(false);
    row->go_ununlocked = locked;
    // Parented to the row and not to a face, so that switching faces doesn't switch the sparks
    // off; added last, so they come after both faces in the drawing order.
    row->ps_levelUp = LevelUpSparks(go->transform());
    return go;
}

// Builds the card between the title and the list. It stays inactive here, and the list's top inset
// is fixed, so the space is kept free whether the card shows or not.
UpgradeCanUp* BuildBestBuy(engine::Transform* window) {
    GameObject* card = Span("UpgradeCanUp", window, {0, 1}, {1, 1}, {0, 0, 0, 0});
    auto* rt = card->transformAs<RectTransform>();
    rt->SetPivot({0.5f, 1});
    // The card reaches from 140 to 330 below the window's top, 190 tall and 40 in from each side.
    // The list in BuildUpgradePanel starts at 350, which leaves 20 between them; changing one
    // number means changing the other.
    rt->SetOffsetMin({40, -330});
    rt->SetOffsetMax({-40, -140});
    MakeSpriteImage(card, GameSprite("banner_bg"), Color::White(), true);
    auto* best = card->AddComponent<UpgradeCanUp>();
    GameObject* icon = Box("img_icon", card->transform(), {0, 0.5f}, {100, 0}, {130, 130});
    best->img_icon = MakeImage(icon, Color::White());
    best->img_icon->preserveAspect = true;
    best->tx_name = RowLabel(Box("tx_name", card->transform(), {0, 0.5f}, {190, 30}, {360, 64}, {0, 0.5f}),
                             "", 44, kInk, TextAnchor::MiddleLeft, true);
    best->tx_level = RowLabel(Box("tx_level", card->transform(), {0, 0.5f}, {190, -34}, {240, 56}, {0, 0.5f}),
                              "", 38, Color::FromBytes(60, 140, 60), TextAnchor::MiddleLeft, true);
    engine::Text* price = nullptr;
    best->btn_upgrade = PillButton("btn_upgrade", card->transform(), {1, 0.5f}, {-160, 0}, {280, 130},
                                   "btn_green", "0", 46, &price);
    best->tx_price = price;
    MakeSpriteImage(Box("coin", best->btn_upgrade->transform(), {0, 1}, {6, -6}, {48, 48}, {0, 1}),
                    UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Icon, "Gold"));
    card->SetActive(false);
    return best;
}

void BuildUpgradePanel(GameObject& root) {
    auto* panel = root.AddComponent<UpgradePanel>();
    GameObject* window = Window(root, "@Ui_Title_Upgrade", "Upgrades", panel->btn_close);
    panel->upgradeCanUp = BuildBestBuy(window->transform());
    ListScrollRect* list = ScrollList(window->transform(), {30, 30, 30, 350}, kUpgradeCell);
    panel->scrollRect = list;
    // The template lives inside the list's content, so copies made beside it get the same parent
    // space. It is switched off so that it never shows as a row of its own.
    GameObject* row = BuildUpgradeRow(list->transform());
    row->SetActive(false);
    panel->upgradeItem = row->GetComponent<UpgradeItem>();
}

// ---- the character window

GameObject* BuildStep(engine::Transform* parent) {
    GameObject* go = Box("CharacterItem", parent, {0.5f, 0.5f}, {0, 0}, kStepCell - glm::vec2(40, 16));
    auto* item = go->AddComponent<CharacterItem>();
    // Both backgrounds are kept on the item so that its look can be swapped later without a
    // lookup. The step starts with the one for steps not yet owned.
    item->sp_Have = GameSprite("buff_bg");
    item->sp_UnHave = GameSprite("buff_bg_lock");
    item->img_Bg = MakeSpriteImage(go, item->sp_UnHave, Color::White(), true);
    GameObject* icon = Box("btn_Tips", go->transform(), {0, 0.5f}, {80, 0}, {110, 110});
    item->img_Icon = MakeImage(icon, Color::White());
    item->img_Icon->preserveAspect = true;
    // The icon is itself the button's graphic, so a press on the picture is what opens the tip,
    // with no extra hit area around it.
    item->btn_Tips = MakeButton(icon, item->img_Icon.get());
    item->tx_name = RowLabel(Box("tx_name", go->transform(), {0, 0.5f}, {150, 0}, {300, 70}, {0, 0.5f}), "",
                             40, kInk, TextAnchor::MiddleLeft, true);

    // Wraps the buy button so that one switch hides the button with its price, coin and dot. This
    // group and go_Lock share a place and both start inactive, so a step can also show neither,
    // unlike an upgrade row, where one of the looks is on from the start.
    GameObject* buy = Box("go_Unlock", go->transform(), {1, 0.5f}, {-140, 0}, {250, 110});
    engine::Text* price = nullptr;
    item->btn_Upgrade = PillButton("btn_Upgrade", buy->transform(), {0.5f, 0.5f}, {0, 0}, {250, 110},
                                   "btn_green", "0", 40, &price);
    item->tx_price = price;
    MakeSpriteImage(Box("coin", item->btn_Upgrade->transform(), {0, 1}, {6, -6}, {42, 42}, {0, 1}),
                    UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Icon, "Gold"));
    item->go_CanUp = RedDot(item->btn_Upgrade->transform(), {-6, -6});
    item->go_Unlock = buy;
    buy->SetActive(false);

    GameObject* lock = Box("go_Lock", go->transform(), {1, 0.5f}, {-140, 0}, {250, 110});
    MakeSpriteImage(Box("lock", lock->transform(), {0, 0.5f}, {34, 0}, {56, 56}), Sprite("lock"));
    item->tx_lock = RowLabel(Box("tx_lock", lock->transform(), {0, 0.5f}, {70, 0}, {180, 100}, {0, 0.5f}), "",
                             32, Color::FromBytes(80, 74, 68), TextAnchor::MiddleLeft, true);
    item->go_Lock = lock;
    lock->SetActive(false);

    // The tip opens over the step, beside the icon.
    GameObject* tips = Box("go_Tips", go->transform(), {0, 0.5f}, {150, 0}, {420, 150}, {0, 0.5f});
    item->img_Tips = MakeSpriteImage(tips, GameSprite("tips_bg"), Color::White(), true);
    item->tx_tips = RowLabel(Span("tx_tips", tips->transform(), {0, 0}, {1, 1}, {20, 10, 20, 10}), "", 34,
                             Color::White(), TextAnchor::MiddleLeft);
    item->go_Tips = tips;
    // Hidden until asked for. The tip is the last child and starts at x 150, where the name starts
    // too, so it covers the name while it is open.
    tips->SetActive(false);
    return go;
}

// The header shown between groups of steps. It has no behaviour with a field for its label, so the
// number can be set only by finding the Text below it; the "100" is just a filler.
GameObject* BuildStepHeader(engine::Transform* parent) {
    GameObject* header = Box("GroupItem", parent, {0.5f, 0.5f}, {0, 0}, {kStepCell.x, kGroupHeader});
    GameObject* badge = Box("Badge", header->transform(), {0.5f, 0.5f}, {0, 0}, {180, 60});
    MakeSpriteImage(badge, GameSprite("btn_blue"), Color::White(), true);
    RowLabel(Box("tx_level", badge->transform(), {0.5f, 0.5f}, {0, 0}, {160, 54}), "100", 36, Color::White(),
             TextAnchor::MiddleCenter, true);
    return header;
}

void BuildCharacterPanel(GameObject& root) {
    auto* panel = root.AddComponent<CharacterPanel>();
    GameObject* window = Window(root, "@Ui_Title_Character", "Character", panel->btn_close);
    ListScrollRect* list = ScrollList(window->transform(), {30, 30, 30, 140}, kStepCell);
    // Gives headers their own cell size, so that a header takes 80 of height in the list and not
    // the 170 of a step.
    list->GroupSize = {kStepCell.x, kGroupHeader};
    panel->scrollRect = list;
    // The column rises from the content's bottom behind the steps, on the left where the icons are.
    GameObject* column = Box("rect_Bg", list->transform(), {0, 0}, {100, 0}, {24, 0}, {0.5f, 0});
    MakeSpriteImage(column, Sprite("column"), Color::White(), true);
    // With anchor and pivot at the bottom, setting the height makes the column grow upward while
    // its foot stays put; it starts at height 0. Its x of 100 lines up with the icons: a step 860
    // wide centred in a cell of 900 starts at 20, and its icon sits 80 further in. The column is
    // added before the step template, which keeps it behind the steps.
    panel->rect_Bg = column->transformAs<RectTransform>();
    GameObject* step = BuildStep(list->transform());
    step->SetActive(false);
    panel->sItem = step->GetComponent<CharacterItem>();
    GameObject* header = BuildStepHeader(list->transform());
    header->SetActive(false);
    panel->go_GroudItem = header;
}

// ---- the backpack window

void BuildBackpackPanel(GameObject& root) {
    auto* panel = root.AddComponent<BackpackPanel>();
    GameObject* window = Window(root, "@Ui_Title_Backpack", "Backpack", panel->btn_close);
    // Unlike the other two windows this one has no recycling list: a grid lays out its slots, and
    // the content's height follows from them. It therefore doesn't go through ScrollList, though
    // the insets and the tint are the same.
    GameObject* view = Span("ScrollView", window->transform(), {0, 0}, {1, 1}, {30, 30, 30, 140});
    MakeImage(view, Color(0.55f, 0.42f, 0.28f, 0.12f), true);
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    GameObject* content = Span("tran_List", view->transform(), {0, 1}, {1, 1}, {0, 0, 0, 0});
    auto* contentRect = content->transformAs<RectTransform>();
    // Pinned to the view's top edge, with its width stretched, so that extra rows lengthen the
    // content downward and the first row stays at the top.
    contentRect->SetPivot({0.5f, 1});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    // Four columns need 4 * 190 + 3 * 20 = 820 and fit in the 893.6 left inside the padding on the
    // reference canvas; a fifth would need 1030. Six slots thus make two rows, and the fitter sets
    // the height to 20 + 220 + 20 + 220 + 20 = 500.
    grid->cellSize = {190, 220};
    grid->spacing = {20, 20};
    grid->padding = engine::RectOffset{20, 20, 20, 20};
    grid->childAlignment = TextAnchor::UpperCenter;
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = contentRect;
    scroll->viewport = view->transformAs<RectTransform>();
    panel->tran_List = content->transform();

    GameObject* item = Box("BackpackItem", content->transform(), {0.5f, 0.5f}, {0, 0}, {190, 220});
    MakeSpriteImage(item, GameSprite("buff_bg"), Color::White(), true);
    auto* slot = item->AddComponent<BackpackItem>();
    GameObject* icon = Box("img_icon", item->transform(), {0.5f, 1}, {0, -20}, {130, 130}, {0.5f, 1});
    slot->img_icon = MakeImage(icon, Color::White());
    slot->img_icon->preserveAspect = true;
    slot->tx_count = RowLabel(Box("tx_count", item->transform(), {0.5f, 0}, {0, 16}, {170, 56}, {0.5f, 0}),
                              "0", 40, kInk, TextAnchor::MiddleCenter, true);
    // An inactive child takes no cell in the grid, so the template leaves no hole before the first
    // real slot.
    item->SetActive(false);
    panel->backpackItem = slot;

    // A child of the view and not of the content, so the grid doesn't treat it as a slot and it
    // doesn't scroll away.
    GameObject* empty = Span("@Ui_Backpack_Empty", view->transform(), {0, 0}, {1, 1}, {40, 40, 40, 40});
    RowLabel(empty, "Nothing gathered yet", 44, kMuted, TextAnchor::MiddleCenter, true);
    empty->SetActive(false);
    panel->go_Empty = empty;
}

// ---- the main screen's buttons, on the left edge

// A main-screen button: the behaviour sits on the slot, the button on a child of it, so that the
// tutorial's copy of the button carries no behaviour of its own.
GameObject* MainButton(GameObject& root, const std::string& name, float y, const std::string& sprite,
                       const std::string& labelKey, const std::string& label, engine::Button** button) {
    // The x adds half the width, so the button's left edge lies 24 from the screen's edge. The y
    // counts from the middle of that edge: the callers' 360, 190 and 20 are 170 apart, which
    // leaves 20 between buttons 150 tall.
    GameObject* slot = Box(name, root.transform(), {0, 0.5f}, {24 + kMainButton.x / 2, y}, kMainButton);
    GameObject* go = Span("btn_self", slot->transform(), {0, 0}, {1, 1}, {0, 0, 0, 0});
    *button = MakeButton(go, MakeSpriteImage(go, Sprite(sprite)));
    GameObject* plate = Box("Caption", go->transform(), {0.5f, 0}, {0, 6}, {170, 44});
    MakeSpriteImage(plate, GameSprite("tips_bg"), Color::White(), true);
    GameObject* caption = Span(labelKey, plate->transform(), {0, 0}, {1, 1}, {8, 2, 8, 2});
    // The caption lies over the button, so its text lets touches through to the button behind it.
    RowLabel(caption, label, 30, kCream, TextAnchor::MiddleCenter, true)->raycastTarget = false;
    return slot;
}

}  // namespace

void BuildUpgradeButtons(GameObject& root) {
    // One variable serves all three calls: MainButton overwrites it each time, so the pointer has
    // to be stored in the behaviour before the next call.
    engine::Button* button = nullptr;
    GameObject* upgrade =
        MainButton(root, "BtnUpgradePanel", 360, "main_upgrade", "@Ui_Title_Upgrade", "Upgrades", &button);
    auto* btnUpgrade = upgrade->AddComponent<BtnUpgradePanel>();
    btnUpgrade->btn_self = button;
    // The dot hangs on the slot and not on the button, so a copy of the button comes without it.
    btnUpgrade->go_Tips = RedDot(upgrade->transform(), {-4, -4});
    btnUpgrade->go_Tips->SetActive(false);

    GameObject* character = MainButton(root, "BtnCharacterPanel", 190, "main_character",
                                       "@Ui_Title_Character", "Character", &button);
    auto* btnCharacter = character->AddComponent<BtnCharacterPanel>();
    btnCharacter->btn_self = button;
    btnCharacter->go_Tips = RedDot(character->transform(), {-4, -4});
    btnCharacter->go_Tips->SetActive(false);
    // The cover for the locked state is left active, so the character button starts out looking
    // locked, with the text for the condition still empty. It too belongs to the slot and is added
    // after the dot.
    GameObject* cover = Span("go_unlock", character->transform(), {0, 0}, {1, 1}, {0, 0, 0, 0});
    MakeSpriteImage(cover, GameSprite("circle"), Color(0.1f, 0.1f, 0.1f, 0.6f), false);
    MakeSpriteImage(Box("lock", cover->transform(), {0.5f, 0.5f}, {0, 14}, {64, 64}), Sprite("lock"));
    btnCharacter->tx_unlock = RowLabel(Box("tx_unlock", cover->transform(), {0.5f, 0}, {0, 40}, {140, 44}),
                                       "", 32, Color::White(), TextAnchor::MiddleCenter, true);
    btnCharacter->go_unlock = cover;

    GameObject* backpack =
        MainButton(root, "BtnBackpackPanel", 20, "main_backpack", "@Ui_Title_Backpack", "Backpack", &button);
    backpack->AddComponent<BtnBackpackPanel>()->btn_self = button;
}

void RegisterUpgradePrefabs() {
    // Only the builders are registered here; none of them runs yet. The path comes from each
    // panel's own kPrefab, so whoever loads a panel by that constant finds the builder without a
    // second copy of the string.
    engine::Resources::RegisterPrefab(UpgradePanel::kPrefab, BuildUpgradePanel, Rect);
    engine::Resources::RegisterPrefab(CharacterPanel::kPrefab, BuildCharacterPanel, Rect);
    engine::Resources::RegisterPrefab(BackpackPanel::kPrefab, BuildBackpackPanel, Rect);
}

}  // namespace grove::content

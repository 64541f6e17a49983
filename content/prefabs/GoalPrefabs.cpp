// The order strip and its cards, the level badge and windows, the reward bursts, the pending-award
// box, the drive-off object and the model stage. Laid out on the 1080-wide reference canvas for a
// portrait phone.
#include <memory>

#include "content/Authoring.h"
#include "content/models/Models.h"
#include "content/prefabs/Prefabs.h"
#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/equip/EquipItem.h"
#include "game/goals/AwardItem.h"
#include "game/goals/ClaimPanel.h"
#include "game/goals/LevelPanel.h"
#include "game/goals/LevelUpPanel.h"
#include "game/goals/ModelStage.h"
#include "game/goals/TaskController.h"
#include "game/goals/TaskItem.h"
#include "game/rules/DataManager.h"
#include "game/save/CurrencyGold.h"
#include "game/save/CurrencyLargeNumber.h"
#include "game/ui/AnimatorEvent.h"
#include "game/ui/ScaleToFit.h"
#include "game/ui/SliderProgressBars.h"
#include "game/ui/effects/ParticleFly.h"
#include "game/ui/effects/ParticleImage.h"
#include "game/ui/effects/ParticleSystemTarget.h"

namespace grove::content {
namespace {

using engine::Color;
using engine::GameObject;

// ---- sprites of these panels, painted once

std::shared_ptr<engine::SpriteAtlas> BuildAtlas() {
    // Nine cards of 96, eight pictures of 64 and one badge of 128 cover 132096 of the 262144
    // pixels, about half the sheet.
    engine::AtlasBuilder atlas("GoalSprites", 512, 512);
    // Paints one framed card, so that cards, pills, buttons and bars share the same geometry and
    // differ in colour alone.
    auto card = [&](const char* name, Color fill, Color border) {
        // The corner curves end at pixel 28 (2 + 26 outside, 8 + 20 inside), within the 30-pixel
        // border, so slicing keeps them round while the middle 36 pixels stretch.
        engine::Painter p = atlas.Add(name, 96, 96, {0.5f, 0.5f}, glm::vec4(30));
        // The shadow reaches y 94 and the frame y 90, so 4 pixels of it show below. The fill then
        // starts 6 pixels inside the frame on each side. The order must stay shadow, frame, fill.
        p.FillRoundedRect(2, 4, 92, 90, 26, Color(0, 0, 0, 0.18f));
        p.FillRoundedRect(2, 2, 92, 88, 26, border);
        p.FillRoundedRect(8, 8, 80, 76, 20, fill);
    };
    card("card_common", kCream, Color::FromBytes(176, 132, 86));
    card("card_common_complete", Color::FromBytes(226, 250, 210), Color::FromBytes(92, 176, 74));
    card("card_special", Color::FromBytes(255, 236, 178), Color::FromBytes(224, 140, 40));
    card("card_special_complete", Color::FromBytes(236, 255, 196), Color::FromBytes(214, 160, 30));
    card("panel", Color::FromBytes(255, 250, 238), Color::FromBytes(120, 86, 56));
    // Fill and frame are both translucent here, so the layers show through each other and the
    // screen behind stays visible.
    card("pill", Color(0.12f, 0.1f, 0.08f, 0.55f), Color(0, 0, 0, 0.2f));
    card("button", Color::FromBytes(112, 196, 86), Color::FromBytes(64, 132, 52));
    card("bar_back", Color::FromBytes(70, 52, 40), Color::FromBytes(50, 36, 28));
    card("bar_fill", Color::FromBytes(120, 210, 255), Color::FromBytes(70, 160, 220));
    {
        engine::Painter p = atlas.Add("coin", 64, 64);
        // The dark disc is 2 lower and 2 larger than the bright one. Their tops meet at y 4, and
        // below the dark one shows for 4 pixels, which reads as the coin's thickness.
        p.FillCircle(32, 33, 29, Color::FromBytes(196, 130, 20));
        p.FillCircle(32, 31, 27, kGold);
        p.Ring(32, 31, 19, 3, Color::FromBytes(230, 160, 30));
        p.FillRect(29, 20, 6, 22, Color::FromBytes(230, 160, 30));
    }
    {
        engine::Painter p = atlas.Add("coin_special", 64, 64);
        // The soft pink disc is painted first and is wider than the coin, so it remains as a halo
        // around it.
        p.SoftCircle(32, 32, 32, Color::FromBytes(255, 120, 200, 200), 0.3f);
        p.FillCircle(32, 31, 24, kGold);
        p.Ring(32, 31, 16, 3, Color::FromBytes(230, 120, 30));
    }
    {
        engine::Painter p = atlas.Add("diamond", 64, 64);
        p.FillPolygon({{32, 4}, {60, 26}, {32, 60}, {4, 26}}, Color::FromBytes(80, 190, 250));
        p.FillPolygon({{32, 4}, {46, 26}, {32, 60}, {18, 26}}, Color::FromBytes(170, 230, 255));
    }
    {
        engine::Painter p = atlas.Add("exp", 64, 64);
        std::vector<glm::vec2> star;
        // Ten corners, 36 degrees apart, alternate between radius 30 and 13 to give five points.
        // Starting at -90 degrees with y downwards puts the first point at the top, (32, 4).
        for (int i = 0; i < 10; ++i) {
            float a = glm::radians(-90.0f + 36.0f * static_cast<float>(i));
            float r = i % 2 == 0 ? 30.0f : 13.0f;
            star.push_back({32 + r * std::cos(a), 34 + r * std::sin(a)});
        }
        p.FillPolygon(star, Color::FromBytes(130, 220, 110));
    }
    {
        engine::Painter p = atlas.Add("drawing", 64, 64);
        p.FillRoundedRect(8, 6, 48, 52, 6, Color::FromBytes(70, 120, 210));
        for (float y : {18.0f, 30.0f, 42.0f}) p.Line(16, y, 48, y, 3, Color::FromBytes(200, 225, 255));
    }
    {
        engine::Painter p = atlas.Add("box", 64, 64);
        p.FillRoundedRect(6, 18, 52, 40, 6, Color::FromBytes(190, 120, 60));
        p.FillRect(6, 18, 52, 10, Color::FromBytes(150, 90, 40));
        p.FillRect(28, 18, 8, 40, kGold);
    }
    {
        engine::Painter p = atlas.Add("check", 64, 64);
        p.FillCircle(32, 32, 28, Color::FromBytes(72, 180, 70));
        p.Line(18, 33, 28, 43, 7, Color::White());
        p.Line(28, 43, 47, 22, 7, Color::White());
    }
    {
        engine::Painter p = atlas.Add("glow", 64, 64);
        p.SoftCircle(32, 32, 32, Color::FromBytes(255, 255, 160, 220), 0.2f);
    }
    {
        engine::Painter p = atlas.Add("badge", 128, 128);
        p.FillCircle(64, 66, 60, Color::FromBytes(150, 90, 30));
        p.FillCircle(64, 62, 56, Color::FromBytes(255, 190, 70));
        p.FillCircle(64, 62, 44, Color::FromBytes(255, 224, 140));
    }
    return atlas.Build();
}

}  // namespace

// Outside the unnamed namespace so that other prefab code can use these sprites. The atlas is
// painted on the first call and kept; a null atlas gives a null sprite and another attempt on the
// next call.
std::shared_ptr<engine::Sprite> PanelSprite(const std::string& name) {
    static std::shared_ptr<engine::SpriteAtlas> atlas;
    if (!atlas) atlas = BuildAtlas();
    return atlas ? atlas->GetSprite(name) : nullptr;
}

engine::Image* PanelImage(GameObject* go, const std::string& sprite, Color color, bool sliced) {
    return MakeSpriteImage(go, PanelSprite(sprite), color, sliced);
}

namespace {

// Adds default colour and slicing for the calls below; the work is done by PanelImage.
engine::Image* SpriteImage(GameObject* go, const std::string& sprite, Color color = Color::White(),
                           bool sliced = false) {
    return PanelImage(go, sprite, color, sliced);
}

// ---- the main screen's counters and badge

void BuildCounters(GameObject& root) {
    // Gold, top left.
    GameObject* gold = Box("GoldCounter", root.transform(), {0, 1}, {30, -34}, {330, 84}, {0, 1});
    SpriteImage(gold, "pill", Color::White(), true);
    SpriteImage(Box("icon", gold->transform(), {0, 0.5f}, {44, 0}, {76, 76}), "coin");
    GameObject* goldText = Box("tx_Currency", gold->transform(), {0, 0.5f}, {96, 0}, {220, 70}, {0, 0.5f});
    // Mind the types: gold uses CurrencyLargeNumber, while the diamond counter below uses the
    // component called CurrencyGold.
    auto* goldCounter = gold->AddComponent<CurrencyLargeNumber>();
    goldCounter->tx_Currency = Label(goldText, "0", 44, kCream, engine::TextAnchor::MiddleLeft, true);

    // Diamonds, under the gold.
    GameObject* diamond = Box("DiamondCounter", root.transform(), {1, 1}, {-24, -164}, {260, 72}, {1, 1});
    // This counter is anchored to the right edge. It starts 164 from the top, below the level
    // badge, which ends at 136 (16 + 120).
    SpriteImage(diamond, "pill", Color::White(), true);
    SpriteImage(Box("icon", diamond->transform(), {0, 0.5f}, {40, 0}, {62, 62}), "diamond");
    GameObject* diamondText =
        Box("tx_Currency", diamond->transform(), {0, 0.5f}, {84, 0}, {160, 60}, {0, 0.5f});
    auto* diamonds = diamond->AddComponent<CurrencyGold>();
    diamonds->tx_Currency = Label(diamondText, "0", 40, kCream, engine::TextAnchor::MiddleLeft, true);

    // The level badge, top right: the level in a medal and the experience bar beside it.
    GameObject* level = Box("LevelPanel", root.transform(), {1, 1}, {-24, -16}, {360, 120}, {1, 1});
    // The bar runs from 10 to 260 and the medal from 240 to 360, so they overlap by 20. The medal
    // is made later and covers the bar's end.
    GameObject* bar = Box("Bar", level->transform(), {0, 0.5f}, {10, -4}, {250, 44}, {0, 0.5f});
    SpriteImage(bar, "bar_back", Color::White(), true);
    // 238x32 inside 250x44 leaves a rim of 6 of the dark bar all round.
    GameObject* fill = Box("Fill", bar->transform(), {0.5f, 0.5f}, {0, 0}, {238, 32});
    engine::Image* fillImage = SpriteImage(fill, "bar_fill", Color::White());
    // A filled image shows a share of its picture instead of resizing it, so the bar is cut off at
    // the current progress, growing from the left. That is why it is not drawn sliced.
    fillImage->type = engine::Image::Type::Filled;
    fillImage->fillMethod = engine::Image::FillMethod::Horizontal;
    fillImage->fillOrigin = engine::Image::Left;
    // Moved 20 to the left because the medal hides the right end of the bar.
    GameObject* barText = Box("tx_Progress", bar->transform(), {0.5f, 0.5f}, {-20, 0}, {200, 40});
    auto* progress = bar->AddComponent<SliderProgressBars>();
    progress->FillRect = fillImage;
    progress->tx_Progress = Label(barText, "0/3", 30, Color::White(), engine::TextAnchor::MiddleCenter, true);
    // The pattern for the text: with 0 and 3 it gives "0/3", the same as the label's starting
    // text.
    progress->unit = "{0}/{1}";
    progress->fillMethod = engine::Image::FillMethod::Horizontal;
    GameObject* medal = Box("Badge", level->transform(), {1, 0.5f}, {-60, 0}, {120, 120});
    SpriteImage(medal, "badge");
    GameObject* levelText = Box("tx_level", medal->transform(), {0.5f, 0.5f}, {0, 4}, {100, 80});
    auto* badge = level->AddComponent<LevelPanel>();
    badge->tx_level = Label(levelText, "1", 52, kInk, engine::TextAnchor::MiddleCenter, true);
    badge->progressBars = progress;
}

// The pending-award box: hidden unless awards wait under "ClaimPanel".
void BuildClaimBox(engine::Transform* parent) {
    GameObject* box = Box("ClaimPanel", parent, {0.5f, 0.5f}, {0, 200}, {720, 420});
    // The panel takes pointer hits, so taps beside the button do not fall through to the screen
    // behind.
    SpriteImage(box, "panel", Color::White(), true)->raycastTarget = true;
    Label(Box("@Ui_Btn_Claim", box->transform(), {0.5f, 1}, {0, -50}, {600, 70}), "Claim", 48, kInk,
          engine::TextAnchor::MiddleCenter, true);
    GameObject* row = Box("Awards", box->transform(), {0.5f, 0.5f}, {0, 20}, {660, 150});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 16;
    layout->childForceExpandWidth = false;
    // A single award entry that stays inactive and is handed to the panel as model_awardItem. None
    // of its children is assigned to a field here, so keep their names when changing it.
    GameObject* item = Box("AwardItem", row->transform(), {0.5f, 0.5f}, {0, 0}, {150, 150});
    SpriteImage(Box("icon_Currency", item->transform(), {0.5f, 0.6f}, {0, 0}, {90, 90}), "coin");
    Label(Box("tx_count", item->transform(), {0.5f, 0}, {0, 24}, {150, 44}), "x0", 36, kInk);
    // The equipment tile sits at the same place as the currency icon and starts hidden, so an
    // entry can show one or the other.
    GameObject* tile = Box("EquipItem", item->transform(), {0.5f, 0.6f}, {0, 0}, {100, 100});
    BuildEquipTile(*tile, EquipStateType::Award, false);
    // BuildEquipTile resets the size to 180x180, so the size given to Box has to be set again.
    tile->transformAs<engine::RectTransform>()->SetSizeDelta({100, 100});
    tile->SetActive(false);
    item->AddComponent<AwardItem>();
    item->SetActive(false);
    GameObject* claim = Box("btn_claim", box->transform(), {0.5f, 0}, {0, 70}, {300, 96});
    auto* button = MakeButton(claim, SpriteImage(claim, "button", Color::White(), true));
    Label(Box("@Ui_Btn_Ok", claim->transform(), {0.5f, 0.5f}, {0, 0}, {280, 80}), "OK", 44, Color::White(),
          engine::TextAnchor::MiddleCenter, true);
    auto* panel = box->AddComponent<ClaimPanel>();
    panel->btn_claim = button;
    panel->model_awardItem = item;
}

// ---- the order strip

GameObject* BuildCard(engine::Transform* parent) {
    GameObject* card = Box("TaskItem", parent, {0.5f, 0}, {0, 250}, {336, 450});
    // One picture serves as the button's graphic and as img_bg, so swapping the background changes
    // what the button shows without further wiring.
    engine::Image* bg = SpriteImage(card, "card_common", Color::White(), true);
    auto* item = card->AddComponent<TaskItem>();
    item->img_bg = bg;
    item->btn_Self = MakeButton(card, bg);
    // Four backgrounds, common or special and each with a complete form, plus two reward icons.
    // The card holds them from the start and can change its look without asking for sprites by
    // name.
    item->sp_bg_common = PanelSprite("card_common");
    item->sp_bg_common_complete = PanelSprite("card_common_complete");
    item->sp_bg_special = PanelSprite("card_special");
    item->sp_bg_special_complete = PanelSprite("card_special_complete");
    item->sp_award_common = PanelSprite("coin");
    item->sp_award_special = PanelSprite("coin_special");

    // The vehicle on its stage, with its icon and logo in the corners.
    GameObject* view = Box("ModelView", card->transform(), {0.5f, 1}, {0, -16}, {304, 170}, {0.5f, 1});
    // A raw image shows a texture directly. The box is 304x170, the same as the render target made
    // in BuildModelStage, so the picture is not stretched; change both together.
    auto* raw = view->AddComponent<engine::RawImage>();
    // The picture must not take taps, or it would cover the upper part of the card's button.
    raw->raycastTarget = false;
    item->img_model = raw;
    item->img_car = MakeImage(Box("img_car", card->transform(), {0, 1}, {46, -44}, {64, 64}), Color::White());
    item->img_finished =
        MakeImage(Box("img_finished", card->transform(), {1, 1}, {-46, -44}, {64, 64}), Color::White());

    // Material rows.
    GameObject* rows = Box("Rows", card->transform(), {0.5f, 1}, {0, -196}, {304, 180}, {0.5f, 1});
    auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
    // Three rows fit: 3 x 56 + 2 x 4 = 176 of the 180 height. A fourth would run into the reward
    // below.
    layout->spacing = 4;
    layout->childForceExpandHeight = false;
    GameObject* row = Box("TaskData", rows->transform(), {0.5f, 1}, {0, 0}, {304, 56});
    // The glow is wider than the icon (70 against 52) and made before it, so it shows as a ring
    // behind it.
    SpriteImage(Box("complete_1", row->transform(), {0, 0.5f}, {34, 0}, {70, 70}), "glow");
    MakeImage(Box("img_icon", row->transform(), {0, 0.5f}, {34, 0}, {52, 52}), Color::White());
    Label(Box("tx_count", row->transform(), {0, 0.5f}, {74, 0}, {170, 52}, {0, 0.5f}), "0/0", 38, kInk,
          engine::TextAnchor::MiddleLeft, true);
    SpriteImage(Box("complete_0", row->transform(), {1, 0.5f}, {-30, 0}, {46, 46}), "check");
    // The row is a pattern kept inactive and handed to the card as go_TaskData.
    row->SetActive(false);
    item->go_TaskData = row;

    // The reward.
    GameObject* award = Box("Award", card->transform(), {0.5f, 0}, {0, 44}, {300, 64});
    // A group on the reward's parent lets icon and amount fade together through one alpha.
    item->cg_award = award->AddComponent<engine::CanvasGroup>();
    item->img_award =
        SpriteImage(Box("img_award", award->transform(), {0.5f, 0.5f}, {-80, 0}, {60, 60}), "coin");
    item->tx_Award = Label(Box("tx_Award", award->transform(), {0.5f, 0.5f}, {30, 0}, {180, 60}), "0", 44,
                           kInk, engine::TextAnchor::MiddleLeft, true);
    return card;
}

void BuildTaskController(GameObject& root, int slots) {
    Stretch(&root);
    GameObject* strip = Box("Strip", root.transform(), {0.5f, 0}, {0, 0}, {1080, 500}, {0.5f, 0});
    MakeImage(strip, Color(0.16f, 0.12f, 0.08f, 0.28f));
    auto* board = root.AddComponent<TaskController>();
    // Three cards of 336 at a step of 355 leave 19 between them. With four, cards are scaled to
    // 0.76, about 255 wide, and a step of 266 leaves about 11. Step and scale belong together.
    const float step = slots > 3 ? 266.0f : 355.0f;
    for (int i = 0; i < slots; ++i) {
        // Centres the row on the strip. Three slots give -355, 0 and 355; four give -399, -133,
        // 133 and 399. The outermost card then ends at about 523 or 527, inside the half width of
        // 540.
        float x = (static_cast<float>(i) - 0.5f * static_cast<float>(slots - 1)) * step;
        // The points are bare markers stored from left to right. They draw nothing and give
        // positions for the cards.
        board->lis_TaskPoint.emplace_back(
            Box("TaskPoint" + std::to_string(i), strip->transform(), {0.5f, 0}, {x, 250}, {10, 10})
                ->transform());
    }
    // 300 beyond the right edge: a card of 336 centred here has its left side 132 outside the
    // strip, so it starts out of sight.
    board->tran_CreatePoint =
        Box("CreatePoint", strip->transform(), {1, 0}, {300, 250}, {10, 10})->transform();
    GameObject* card = BuildCard(strip->transform());
    // The scale goes on the card template itself, before it is handed to the controller. The test
    // is the same as the one for the step above and must change with it.
    if (slots > 3) card->transform()->SetLocalScale(glm::vec3(0.76f));
    card->SetActive(false);
    board->taskItem = card;
}

// ---- the level-up window

GameObject* Row(engine::Transform* parent, const std::string& name, float y) {
    // y is the offset of the row's anchor point from the window's top. The callers go down by 110
    // for a height of 90, a gap of 20.
    return Box(name, parent, {0.5f, 1}, {0, y}, {760, 90});
}

void BuildLevelUpPanel(GameObject& root) {
    Stretch(&root);
    MakeImage(Stretch(MakeRect("Dim", root.transform()))->gameObject(), Color(0, 0, 0, 0.55f), true);
    GameObject* window = Box("Window", root.transform(), {0.5f, 0.5f}, {0, 40}, {880, 1180});
    SpriteImage(window, "panel", Color::White(), true);
    // On the window and not the root, so the dark layer behind keeps covering the full screen.
    window->AddComponent<ScaleToFit>();
    auto* panel = root.AddComponent<LevelUpPanel>();
    Label(Box("@Ui_Title_LevelUp", window->transform(), {0.5f, 1}, {0, -70}, {800, 90}), "Level up!", 64,
          kInk, engine::TextAnchor::MiddleCenter, true);
    GameObject* view = Box("ModelView", window->transform(), {0.5f, 1}, {0, -130}, {760, 380}, {0.5f, 1});
    // The panel gets both the image and its transform from the same object, to set the picture and
    // to move or scale it.
    panel->img_model = view->AddComponent<engine::RawImage>();
    panel->tran_Model = view->transform();

    GameObject* gold = Row(window->transform(), "Gold", -570);
    SpriteImage(Box("icon", gold->transform(), {0.5f, 0.5f}, {-110, 0}, {84, 84}), "coin");
    panel->tx_GoldCount = Label(Box("tx_GoldCount", gold->transform(), {0.5f, 0.5f}, {60, 0}, {260, 80}),
                                "x0", 56, kInk, engine::TextAnchor::MiddleLeft, true);

    GameObject* capacity = Row(window->transform(), "Capacity", -680);
    Label(Box("@Ui_LevelUp_Capacity", capacity->transform(), {0, 0.5f}, {30, 0}, {420, 80}, {0, 0.5f}),
          "Trees", 40, kInk, engine::TextAnchor::MiddleLeft);
    // The present and the next number are placed from the right edge, at -250 and -70 with the
    // arrow halfway at -160, so a long caption on the left does not shift them.
    panel->tx_Capacitylncreased_now =
        Label(Box("tx_now", capacity->transform(), {1, 0.5f}, {-250, 0}, {100, 80}), "0", 48, kInk,
              engine::TextAnchor::MiddleCenter, true);
    Label(Box("arrow", capacity->transform(), {1, 0.5f}, {-160, 0}, {80, 80}), ">", 48, kInk);
    panel->tx_Capacitylncreased_next =
        Label(Box("tx_next", capacity->transform(), {1, 0.5f}, {-70, 0}, {100, 80}), "0", 48,
              Color::FromBytes(60, 150, 60), engine::TextAnchor::MiddleCenter, true);

    GameObject* unlock = Row(window->transform(), "NewTree", -790);
    Label(Box("@Ui_LevelUp_NewTree", unlock->transform(), {0, 0.5f}, {30, 0}, {380, 80}, {0, 0.5f}),
          "New tree", 40, kInk, engine::TextAnchor::MiddleLeft);
    panel->img_icon =
        MakeImage(Box("img_icon", unlock->transform(), {1, 0.5f}, {-290, 0}, {80, 80}), Color::White());
    panel->tx_name = Label(Box("tx_name", unlock->transform(), {1, 0.5f}, {-130, 0}, {220, 80}), "", 40, kInk,
                           engine::TextAnchor::MiddleCenter, true);

    GameObject* items = Box("Items", window->transform(), {0.5f, 1}, {0, -900}, {760, 150});
    auto* itemRow = items->AddComponent<engine::HorizontalLayoutGroup>();
    // With expansion off the tiles keep their size and stand together in the middle, however few
    // there are.
    itemRow->spacing = 16;
    itemRow->childAlignment = engine::TextAnchor::MiddleCenter;
    itemRow->childForceExpandWidth = false;
    itemRow->childForceExpandHeight = false;
    GameObject* tile = Box("EquipItem", items->transform(), {0.5f, 0.5f}, {0, 0}, {140, 140});
    // Follow is on here, unlike the tile in the pending-award box. The size is set again
    // afterwards because building the tile resets it.
    BuildEquipTile(*tile, EquipStateType::Award, true);
    tile->transformAs<engine::RectTransform>()->SetSizeDelta({140, 140});
    // The panel holds the tile as a game object, and it starts inactive, so the row is empty as
    // built.
    panel->equipItem = tile;
    tile->SetActive(false);

    GameObject* close = Box("btn_close", window->transform(), {0.5f, 0}, {0, 90}, {380, 120});
    panel->btn_close = MakeButton(close, SpriteImage(close, "button", Color::White(), true));
    Label(Box("@Ui_Btn_Ok", close->transform(), {0.5f, 0.5f}, {0, 0}, {340, 100}), "OK", 52, Color::White(),
          engine::TextAnchor::MiddleCenter, true);
}

// ---- reward bursts: the target "pos" sits over the counter of its kind on the main screen

struct Burst {
    // The path under which this burst is registered. The sprite is a name in this file's atlas.
    const char* path;
    const char* sprite;
    // Anchor and position place the "pos" marker, not the emitter, which is always in the centre.
    glm::vec2 anchor;
    glm::vec2 position;
};

void BuildBurst(GameObject& root, const Burst& burst) {
    Stretch(&root);
    // The root covers the full screen, so without this the burst would block taps on the game
    // while it flies.
    root.AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    // The marker is reachable by its name alone, as no field keeps it. Do not rename it without
    // checking ParticleFly.
    Box("pos", root.transform(), burst.anchor, burst.position, {10, 10});
    GameObject* emitter = Box("goldParticle", root.transform(), {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* system = emitter->AddComponent<engine::ParticleSystem>();
    // Nothing is emitted until the system is started, and without looping one start gives one run.
    system->main.playOnAwake = false;
    system->main.loop = false;
    system->main.duration = 1.0f;
    system->main.startLifetime = {1.0f, 1.3f};
    system->main.startSpeed = {260.0f, 560.0f};
    system->main.startSize = {46.0f, 62.0f};
    system->main.simulationSpace = engine::ParticleSimulationSpace::Local;
    system->shape.shape = engine::ParticleShape::Circle;
    system->shape.radius = 24.0f;
    // At 10 a second for a duration of 1 second, one run sends out about 10 particles.
    system->emission.rateOverTime = 10.0f;
    // Target itself is not set here, in contrast to the blueprint emitter of the equipment button,
    // so it has to be supplied before the particles can fly to "pos".
    auto* target = emitter->AddComponent<ParticleSystemTarget>();
    target->needFinishSound = true;
    emitter->AddComponent<ParticleImage>()->SetSprite(PanelSprite(burst.sprite));
    // Added last, when the marker and the emitter both exist.
    root.AddComponent<ParticleFly>();
}

// ---- the drive-off and the stage

void BuildFinished(GameObject& root) {
    auto controller = std::make_shared<engine::AnimatorController>("Finished");
    // Each trigger has the same name as its state and clip, so the loop below can wire all three
    // from one string. A new vehicle kind needs its trigger here and its entry in the loop.
    controller->AddTrigger("bike");
    controller->AddTrigger("car");
    // A state without a clip, where the object rests until a trigger is set.
    controller->AddState("idle");
    for (auto [name, seconds] : {std::pair{"bike", 1.1f}, std::pair{"car", 1.3f}}) {
        auto clip = std::make_shared<engine::AnimationClip>(name, seconds, false);
        // A little wind-up, then away to the right, out of the stage's view.
        clip->AddVectorTrack("an", "localPosition",
                             {{0, {0, 0, 0}}, {0.2f, {-0.25f, 0, 0}}, {seconds, {7.5f, 0, 0}}});
        // The event is placed at the clip's last moment, 1.1 or 1.3 seconds, when the object has
        // reached x 7.5. Raised earlier, it would report the exit while the vehicle is still
        // moving.
        clip->AddEvent({seconds, AnimatorEvent::kEventFunction, "OutScene"});
        controller->AddState(name, clip);
        // The transition can start from whichever state is current, and NotToSelf keeps a repeated
        // trigger from restarting a drive already under way.
        controller->AddAnyStateTransition(name).When(name).NotToSelf();
    }
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(controller);
    // On the same object as the animator, where the clip's event is delivered.
    root.AddComponent<AnimatorEvent>();
    // The clips move the child with exactly this name. The root stays where it was placed, and
    // what should drive off has to hang under this child.
    GameObject::Create("an", root.transform());
}

void BuildModelStage(GameObject& root) {
    auto* stage = root.AddComponent<ModelStage>();
    GameObject* cam = GameObject::Create("Camera", root.transform());
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 30.0f;
    camera->farClipPlane = 40.0f;
    camera->nearClipPlane = 0.5f;
    // A mask with the single bit of the model layer, so the camera sees nothing of the game world.
    // Whatever is put on the stage must be on that layer to appear.
    camera->cullingMask = 1 << ModelStage::kModelLayer;
    camera->backgroundColor = Color::FromBytes(196, 228, 240);
    // The camera draws into this texture instead of the screen. Its size matches the ModelView box
    // on the order card.
    camera->targetTexture = engine::Texture::RenderTarget(304, 170, "ModelStage");
    cam->transform()->SetLocalPosition({0.9f, 2.3f, -6.2f});
    // LookAt expects a world position, so the local point is converted through the parent first.
    // It must follow the move above, because the direction is worked out from where the camera
    // stands.
    cam->transform()->LookAt(cam->transform()->parent()->TransformPoint({0.1f, 0.75f, 0}));
    GameObject* ground = GameObject::Create("Ground", root.transform());
    auto* groundRenderer = ground->AddComponent<engine::MeshRenderer>();
    groundRenderer->SetMesh(engine::Mesh::Plane(40, Color::FromBytes(150, 196, 110)));
    // Under everything, whatever the painter's depth order says.
    groundRenderer->SetSortingOrder(engine::Drawable::kGroundOrder);
    // Without the layer the stage camera would skip the ground and show its background colour
    // there.
    ground->SetLayer(ModelStage::kModelLayer);
    stage->camera = camera;
    // An empty object at the stage's origin, handed to the stage as the place for a model.
    stage->point = GameObject::Create("point", root.transform())->transform();
}

}  // namespace

// Adds the counters and the award box to the caller's root. The box comes second, so it lies above
// the counters.
void BuildMainPanelHud(GameObject& root) {
    BuildCounters(root);
    BuildClaimBox(root.transform());
}

void RegisterGoalPrefabs() {
    // The vehicle models are registered along with these prefabs, so one call makes both
    // available.
    RegisterVehicleModels();
    // The same builder serves both paths, with three slots for ObjPath1 and four for ObjPath2. The
    // slot count alone decides spacing and card scale.
    engine::Resources::RegisterPrefab(
        "UI/Prefabs/ObjPath1/TaskController", [](GameObject& root) { BuildTaskController(root, 3); }, Rect);
    engine::Resources::RegisterPrefab(
        "UI/Prefabs/ObjPath2/TaskController", [](GameObject& root) { BuildTaskController(root, 4); }, Rect);
    engine::Resources::RegisterPrefab("UI/Prefabs/LevelUpPanel", BuildLevelUpPanel, Rect);
    // The box can also be loaded by itself. It then sits as a child under the prefab's root, just
    // as it does under the main screen.
    engine::Resources::RegisterPrefab(
        "UI/Prefabs/ClaimPanel", [](GameObject& root) { BuildClaimBox(root.transform()); }, Rect);
    // The first three positions repeat the layout in BuildCounters. Gold is 30 + 44 = 74 across
    // and 34 + 42 = 76 down, the centre of the coin; the diamond gives -244, -200 and the medal
    // -84, -76. Moving a counter means changing its burst here. The lambda copies the entry
    // because the list is gone once the loop ends.
    for (const Burst& burst : {Burst{"UI/Prefabs/ParticleFly", "coin", {0, 1}, {74, -76}},
                               Burst{"UI/Prefabs/ParticleFly_Diamond", "diamond", {1, 1}, {-244, -200}},
                               Burst{"UI/Prefabs/ParticleFly_Exp", "exp", {1, 1}, {-84, -76}},
                               Burst{"UI/Prefabs/ParticleFly_Draw", "drawing", {1, 0}, {-120, 560}},
                               Burst{"UI/Prefabs/ParticleFly_Equit", "box", {1, 0}, {-120, 560}}})
        engine::Resources::RegisterPrefab(
            burst.path, [burst](GameObject& root) { BuildBurst(root, burst); }, Rect);
    // Registered without the Rect argument used for the screens above, since the drive-off and the
    // stage are scene objects placed by ordinary positions.
    engine::Resources::RegisterPrefab("Entities/Prefabs/Finished", BuildFinished);
    engine::Resources::RegisterPrefab(std::string("Entities/Prefabs/") + ModelStage::kPrefab,
                                      BuildModelStage);
}

}  // namespace grove::content

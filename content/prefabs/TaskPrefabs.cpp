// The task window (daily, weekly and achievement pages), the sign-in calendar and their two
// main-screen buttons. Laid out on the 1080 x 1920 reference canvas; the windows fit a landscape
// screen too, as the canvas scales them by height there.
#include <memory>
#include <string>

#include "content/Authoring.h"
#include "content/prefabs/Prefabs.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/config/TempSignIn.h"
#include "game/config/TempTask.h"
#include "game/goals/AwardItem.h"
#include "game/goals/BtnSignInPanel.h"
#include "game/goals/BtnTaskPanel.h"
#include "game/goals/SignInPanel.h"
#include "game/goals/TaskAchievements.h"
#include "game/goals/TaskAchievementsItem.h"
#include "game/goals/TaskAward.h"
#include "game/goals/TaskDailies.h"
#include "game/goals/TaskDailiesItem.h"
#include "game/goals/TaskPanel.h"
#include "game/rules/SignInRules.h"
#include "game/ui/FitInParent.h"
#include "game/ui/SliderProgressBars.h"
#include "game/ui/UGUIAtlas.h"
#include "game/ui/effects/ParticleImage.h"

namespace grove::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

// Used for the ticks on the clipboard icon.
const Color kGreen = Color::FromBytes(60, 150, 60);

// ---- sprites, painted once

std::shared_ptr<engine::SpriteAtlas> BuildAtlas() {
    // Twelve cards and the chest at 96 x 96, three sprites at 64 x 64 and two at 128 x 128 cover
    // 164,864 of the 262,144 pixels, before any spacing between them. Check the room left before
    // adding large sprites.
    engine::AtlasBuilder atlas("TaskSprites", 512, 512);
    // Paints a card as three rounded boxes from back to front: a faint shadow 2 lower, the border
    // colour, then the fill set in by 6 on each side. The fill's radius is 26 - 6 = 20, so the
    // border keeps its thickness round the corners. The 30 is the margin that nine-slicing leaves
    // unstretched; the top left curve ends at 2 + 26 = 28, within it.
    auto card = [&](const char* name, Color fill, Color border) {
        engine::Painter p = atlas.Add(name, 96, 96, {0.5f, 0.5f}, glm::vec4(30));
        p.FillRoundedRect(2, 4, 92, 90, 26, Color(0, 0, 0, 0.18f));
        p.FillRoundedRect(2, 2, 92, 88, 26, border);
        p.FillRoundedRect(8, 8, 80, 76, 20, fill);
    };
    card("window", Color::FromBytes(255, 250, 238), Color::FromBytes(120, 86, 56));
    card("row", Color::FromBytes(250, 236, 204), Color::FromBytes(200, 160, 110));
    card("button", Color::FromBytes(112, 196, 86), Color::FromBytes(64, 132, 52));
    card("button_grey", Color::FromBytes(196, 190, 180), Color::FromBytes(150, 142, 132));
    card("tab_on", Color::FromBytes(255, 214, 110), Color::FromBytes(200, 140, 40));
    card("tab_off", Color::FromBytes(222, 200, 160), Color::FromBytes(170, 140, 100));
    card("bar_back", Color::FromBytes(70, 52, 40), Color::FromBytes(50, 36, 28));
    card("bar_fill", Color::FromBytes(255, 196, 60), Color::FromBytes(220, 150, 30));
    card("day", Color::FromBytes(255, 244, 214), Color::FromBytes(196, 150, 96));
    card("today", Color::FromBytes(255, 230, 150), Color::FromBytes(230, 140, 30));
    card("tips", Color::FromBytes(255, 252, 240), Color::FromBytes(90, 70, 50));
    card("main_button", Color::FromBytes(255, 246, 222), Color::FromBytes(150, 100, 60));
    {
        engine::Painter p = atlas.Add("chest", 96, 96);
        // Painting order matters: the lid covers the rounded top of the body, the dark seam
        // crosses both, and the strap and the lock lie over the seam. Strap (42 to 54) and lock
        // (38 to 58) are both centred on x 48, the middle of the sprite.
        p.FillRoundedRect(10, 34, 76, 54, 8, Color::FromBytes(176, 106, 50));
        p.FillRoundedRect(8, 18, 80, 28, 10, Color::FromBytes(210, 130, 60));
        p.FillRect(8, 40, 80, 6, Color::FromBytes(120, 70, 30));
        p.FillRect(42, 18, 12, 70, Color::FromBytes(255, 206, 70));
        p.FillRoundedRect(38, 40, 20, 18, 4, Color::FromBytes(255, 230, 120));
    }
    {
        engine::Painter p = atlas.Add("check", 64, 64);
        p.FillCircle(32, 32, 28, Color::FromBytes(72, 180, 70));
        // The two strokes share the point (28, 43), which closes the corner of the tick.
        p.Line(18, 33, 28, 43, 7, Color::White());
        p.Line(28, 43, 47, 22, 7, Color::White());
    }
    {
        engine::Painter p = atlas.Add("glow", 64, 64);
        p.SoftCircle(32, 32, 32, Color::FromBytes(255, 240, 130, 230), 0.2f);
    }
    {
        engine::Painter p = atlas.Add("cup", 64, 64);
        p.FillPolygon({{14, 10}, {50, 10}, {44, 36}, {20, 36}}, Color::FromBytes(255, 196, 40));
        p.FillRect(28, 36, 8, 12, Color::FromBytes(220, 150, 30));
        p.FillRoundedRect(18, 48, 28, 8, 3, Color::FromBytes(200, 130, 30));
    }
    {
        // A clipboard with ticks.
        engine::Painter p = atlas.Add("icon_task", 128, 128);
        p.FillRoundedRect(22, 16, 84, 104, 12, Color::FromBytes(170, 110, 60));
        p.FillRoundedRect(30, 26, 68, 86, 8, Color::FromBytes(255, 252, 240));
        p.FillRoundedRect(46, 8, 36, 20, 6, Color::FromBytes(120, 80, 44));
        // Three lines of the list, 22 apart. For y = 48 the tick runs from (38, 48) down to (46,
        // 55) and up to (58, 42), with a grey text bar beside it from x 64 to 90.
        for (float y : {48.0f, 70.0f, 92.0f}) {
            p.Line(38, y, 46, y + 7, 5, kGreen);
            p.Line(46, y + 7, 58, y - 6, 5, kGreen);
            p.FillRect(64, y - 2, 26, 6, Color::FromBytes(150, 130, 110));
        }
    }
    {
        // A calendar page.
        engine::Painter p = atlas.Add("icon_signin", 128, 128);
        p.FillRoundedRect(16, 22, 96, 92, 12, Color::FromBytes(255, 252, 240));
        p.FillRoundedRect(16, 22, 96, 30, 12, Color::FromBytes(220, 80, 70));
        // Squares off the lower corners of the red header, which the rounded box before it left
        // round; the header then meets the page in a straight edge at y 52.
        p.FillRect(16, 40, 96, 12, Color::FromBytes(220, 80, 70));
        p.FillRoundedRect(36, 12, 10, 22, 4, Color::FromBytes(90, 70, 60));
        p.FillRoundedRect(82, 12, 10, 22, 4, Color::FromBytes(90, 70, 60));
        // Twelve day cells: columns start at x 28, 47, 66 and 85, rows at y 62, 78 and 94. The
        // last cell ends at (97, 104), inside the page.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                p.FillRect(28 + 19.0f * c, 62 + 16.0f * r, 12, 10, Color::FromBytes(200, 170, 140));
    }
    return atlas.Build();
}

std::shared_ptr<engine::Sprite> Sprite(const std::string& name) {
    // The atlas is painted on the first request and kept in this static for the rest of the run,
    // so later calls just look up a name. If building gave null, the call returns null and the
    // next one tries again.
    static std::shared_ptr<engine::SpriteAtlas> atlas;
    if (!atlas) atlas = BuildAtlas();
    return atlas ? atlas->GetSprite(name) : nullptr;
}

// ---- layout helpers

engine::Image* SpriteImage(GameObject* go, const std::string& sprite, bool sliced = false) {
    // White leaves the painted colours as they are. Callers that want a tint set the colour on the
    // returned image, as Chest does for its locked look.
    return MakeSpriteImage(go, Sprite(sprite), Color::White(), sliced);
}

// A labelled button; the grey one is the inactive look of the same place.
engine::Button* TextButton(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 at,
                           glm::vec2 size, const std::string& sprite, const std::string& key,
                           const std::string& text) {
    // Name and key go to different objects: `name` to the button, `key` to the label inside it.
    // The label is 20 narrower and 16 lower than the button, so a 210 x 96 button leaves 190 x 80
    // for its text.
    GameObject* go = Box(name, parent, anchor, at, size);
    engine::Button* button = MakeButton(go, SpriteImage(go, sprite, true));
    FitLabel(Box(key, go->transform(), {0.5f, 0.5f}, {0, 0}, size - glm::vec2(20, 16)), text, 40,
             Color::White());
    return button;
}

// Fills the root with a dark layer and puts the window over it. The dim layer is made first, so it
// lies behind. The window's image takes raycasts, so a press on an empty part of the window stops
// there instead of reaching the layer behind. Content belongs in the returned window, while the
// panel component goes on the root.
GameObject* DimAndWindow(GameObject& root, glm::vec2 size) {
    Stretch(&root);
    MakeImage(Stretch(MakeRect("Dim", root.transform()))->gameObject(), Color(0, 0, 0, 0.55f), true);
    GameObject* window = Box("Window", root.transform(), {0.5f, 0.5f}, {0, 0}, size);
    SpriteImage(window, "window", true)->raycastTarget = true;
    window->AddComponent<FitInParent>();
    return window;
}

// The callers make this button before the pages and lists, which would then be drawn over it, so
// both end by moving it to the last sibling.
engine::Button* CloseButton(GameObject* window) {
    GameObject* close = Box("btn_close", window->transform(), {1, 1}, {-14, -14}, {110, 110});
    engine::Image* image = MakeImage(close, Color::White());
    image->SetSprite(GameSprite("btn_close"));
    return MakeButton(close, image);
}

// A horizontal bar with a fill and an optional "{0}/{1}" text.
SliderProgressBars* Bar(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 at,
                        glm::vec2 size, bool text, glm::vec2 pivot = {0.5f, 0.5f}) {
    // The fill is 12 smaller than the bar both ways, a rim of 6 on each side: a 780 x 40 bar holds
    // a fill of 768 x 28.
    GameObject* bar = Box(name, parent, anchor, at, size, pivot);
    SpriteImage(bar, "bar_back", true);
    GameObject* fill = Box("Fill", bar->transform(), {0.5f, 0.5f}, {0, 0}, size - glm::vec2(12, 12));
    engine::Image* fillImage = SpriteImage(fill, "bar_fill");
    // Filled takes the place of Sliced here, as an image has one type at a time. The bar shows its
    // value by how much of the fill is drawn from the left, not by resizing the rect.
    fillImage->type = engine::Image::Type::Filled;
    fillImage->fillMethod = engine::Image::FillMethod::Horizontal;
    fillImage->fillOrigin = engine::Image::Left;
    auto* progress = bar->AddComponent<SliderProgressBars>();
    progress->FillRect = fillImage;
    progress->fillMethod = engine::Image::FillMethod::Horizontal;
    progress->unit = "{0}/{1}";
    // The flag and the label go together: without text tx_Progress is left unset and b_UpdateText
    // is false. With text, the font size follows the height, so 46 gives 32 and 42 gives 29.
    progress->b_UpdateText = text;
    if (text)
        progress->tx_Progress = FitLabel(Box("tx_Progress", bar->transform(), {0.5f, 0.5f}, {0, 0}, size),
                                         "0/0", static_cast<int>(size.y * 0.7f), Color::White());
    return progress;
}

// The reward item template: an icon, its count and an equipment tile.
GameObject* AwardItemTemplate(engine::Transform* parent, float size) {
    // The item is 30 higher than wide to make room for the count below. With size 110 it is 110 x
    // 140, and its icon is 88 square, centred 49.5 below the top.
    GameObject* item = Box("AwardItem", parent, {0.5f, 0.5f}, {0, 0}, {size, size + 30});
    MakeImage(Box("icon_Currency", item->transform(), {0.5f, 1}, {0, -size * 0.45f}, glm::vec2(size * 0.8f)),
              Color::White())
        ->preserveAspect = true;
    // Takes the same place and size as the currency icon and is made after it, so it covers the
    // icon while both are active.
    SpriteImage(Box("EquipItem", item->transform(), {0.5f, 1}, {0, -size * 0.45f}, glm::vec2(size * 0.8f)),
                "chest");
    FitLabel(Box("tx_count", item->transform(), {0.5f, 0}, {0, 18}, {size + 20, 40}), "x0", 32, kInk);
    item->AddComponent<AwardItem>();
    // Hidden, so the sample with its "x0" does not show. Chest leaves the template in its list,
    // while BuildSignInPanel keeps a pointer to its own.
    item->SetActive(false);
    return item;
}

// One chest on a bar: the chest with its threshold, its buttons, its claimed mark and the
// pop-up listing its rewards.
TaskAward* Chest(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 at) {
    // Lays "btn_get" and "btn_un" on the same spot at the same size; both are active when this
    // returns, with the grey one on top. No field of TaskAward is set here, unlike the task rows,
    // whose items are handed their parts. Keep the child names stable when editing.
    GameObject* chest = Box(name, parent, anchor, at, {120, 120});
    GameObject* get = Box("btn_get", chest->transform(), {0.5f, 0.5f}, {0, 0}, {120, 120});
    MakeButton(get, SpriteImage(get, "chest"));
    GameObject* un = Box("btn_un", chest->transform(), {0.5f, 0.5f}, {0, 0}, {120, 120});
    engine::Image* locked = SpriteImage(un, "chest");
    // The tint multiplies the sprite's colours, so the locked chest is the same picture at 70
    // percent brightness and needs no sprite of its own.
    locked->color = Color(0.7f, 0.7f, 0.7f, 1);
    MakeButton(un, locked);
    SpriteImage(Box("go_check", chest->transform(), {0.5f, 0.5f}, {30, -30}, {64, 64}), "check");
    FitLabel(Box("tx_slider", chest->transform(), {0.5f, 0}, {0, -26}, {120, 44}), "0", 34, kInk);
    // Anchored to the top of the chest with its pivot at the bottom, so the pop-up opens upwards,
    // 20 above the chest, and reaches 150 past it on both sides.
    GameObject* tips = Box("go_tips", chest->transform(), {0.5f, 1}, {0, 20}, {420, 190}, {0.5f, 0});
    SpriteImage(tips, "tips", true);
    // The list is 400 wide with items of 110 and gaps of 8: three rewards take 346 and fit, four
    // would take 464 and stick out.
    GameObject* list = Box("list", tips->transform(), {0.5f, 0.5f}, {0, 0}, {400, 170});
    auto* layout = list->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 8;
    layout->childForceExpandWidth = false;
    layout->childAlignment = TextAnchor::MiddleCenter;
    AwardItemTemplate(list->transform(), 110);
    return chest->AddComponent<TaskAward>();
}

// ---- the task window

TaskDailiesItem* TaskRow(engine::Transform* parent, int index, float y) {
    // The pivot is on the top edge, so `y` is where the row begins below the top of the page.
    GameObject* row =
        Box("TaskDailiesItem" + std::to_string(index), parent, {0.5f, 1}, {0, y}, {900, 150}, {0.5f, 1});
    SpriteImage(row, "row", true);
    auto* item = row->AddComponent<TaskDailiesItem>();
    item->tx_Name = FitLabel(Box("tx_Name", row->transform(), {0, 1}, {36, -14}, {510, 60}, {0, 1}), "", 40,
                             kInk, TextAnchor::MiddleLeft);
    // The pivot is the lower left corner, so the bar covers x 36 to 556 of the row. The cup beside
    // it starts at 562, which limits how far the bar can be widened.
    item->progressBars = Bar("progressBars", row->transform(), {0, 0}, {36, 24}, {520, 46}, true, {0, 0});
    SpriteImage(Box("cup", row->transform(), {1, 0.5f}, {-310, 16}, {56, 56}), "cup");
    item->tx_Add =
        FitLabel(Box("tx_Add", row->transform(), {1, 0.5f}, {-310, -34}, {100, 44}), "+20", 34, kInk);
    // The claim button, its grey twin and the check mark share one centre, 130 from the right
    // edge, as three looks of one place. They are all active here, so whatever fills the row must
    // choose which to show.
    item->btn_Claim = TextButton("btn_Claim", row->transform(), {1, 0.5f}, {-130, 0}, {210, 96}, "button",
                                 "@Ui_Btn_Claim", "Claim");
    item->go_Un_btn_Claim = TextButton("go_Un_btn_Claim", row->transform(), {1, 0.5f}, {-130, 0}, {210, 96},
                                       "button_grey", "@Ui_Btn_Claim", "Claim")
                                ->gameObject();
    item->go_end = Box("go_end", row->transform(), {1, 0.5f}, {-130, 0}, {90, 90});
    SpriteImage(item->go_end.get(), "check");
    // Hidden until the row has a task to show; the sample "+20" would be visible otherwise.
    row->SetActive(false);
    return item;
}

TaskDailies* CountedPage(GameObject* window, const std::string& name, TaskPageType type, size_t rows,
                         size_t chests) {
    // The page starts 150 below the top of the window, under the tab strip, and ends at 1550 of
    // 1580. Daily and weekly pages share this builder and differ in type, name and counts.
    GameObject* page = Box(name, window->transform(), {0.5f, 1}, {0, -150}, {960, 1400}, {0.5f, 1});
    auto* dailies = page->AddComponent<TaskDailies>();
    dailies->taskType = type;
    dailies->tx_RestTime =
        FitLabel(Box("tx_RestTime", page->transform(), {0.5f, 1}, {0, -24}, {860, 56}), "", 38, kInk);
    // The activity bar with its chests spread evenly along it.
    SpriteImage(Box("cup", page->transform(), {0, 1}, {52, -180}, {76, 76}), "cup");
    // The bar is made before the chests, so they are drawn over it. It has no text of its own, as
    // the chests carry the thresholds.
    dailies->slider = Bar("slider", page->transform(), {0, 1}, {100, -180}, {780, 40}, false, {0, 0.5f});
    for (size_t i = 0; i < chests; ++i) {
        // The bar is cut into equal parts with a chest at the end of each, whatever its threshold.
        // With five chests x is 256, 412, 568, 724 and 880, and each is then moved 30 to the left.
        // With none, the loop and its division are skipped.
        float x = 100 + 780 * static_cast<float>(i + 1) / static_cast<float>(chests);
        dailies->taskAwardDatas.emplace_back(
            Chest("TaskAward" + std::to_string(i), page->transform(), {0, 1}, {x - 30, -180}));
    }
    // Rows are 150 high and start 166 apart, leaving gaps of 16. The first begins at 310, clear of
    // the chests' numbers. The sixth ends at 310 + 5 * 166 + 150 = 1290; a seventh would end at
    // 1456, past the page's 1400, and the page does not scroll.
    for (size_t i = 0; i < rows; ++i)
        dailies->taskDailiesItems.emplace_back(
            TaskRow(page->transform(), static_cast<int>(i), -310.0f - 166.0f * i));
    GameObject* cup = Box("ps_cup", page->transform(), {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* system = cup->AddComponent<engine::ParticleSystem>();
    // With playOnAwake and loop both off, the burst waits until it is started and then runs once.
    // A particle at constant speed travels between 200 * 0.5 = 100 and 420 * 0.8 = 336 units.
    system->main.playOnAwake = false;
    system->main.loop = false;
    system->main.startLifetime = {0.5f, 0.8f};
    system->main.startSpeed = {200.0f, 420.0f};
    system->main.startSize = {30.0f, 44.0f};
    // In world space, particles already in flight keep their course if the emitter is moved.
    system->main.simulationSpace = engine::ParticleSimulationSpace::World;
    cup->AddComponent<ParticleImage>()->SetSprite(Sprite("cup"));
    dailies->ps_cup = system;
    return dailies;
}

// Builds a list with a single hidden model row, whereas CountedPage makes its rows in advance. The
// layout group places what is put into the list. Rows of 126 with gaps of 10 fill the 1390 as far
// as the tenth, which ends at 1350.
TaskAchievements* AchievementsPage(GameObject* window) {
    GameObject* page =
        Box("go_Achievements", window->transform(), {0.5f, 1}, {0, -160}, {960, 1390}, {0.5f, 1});
    auto* achievements = page->AddComponent<TaskAchievements>();
    GameObject* list = Box("tran_List", page->transform(), {0.5f, 1}, {0, 0}, {900, 1390}, {0.5f, 1});
    auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 10;
    layout->childForceExpandHeight = false;
    layout->childAlignment = TextAnchor::UpperCenter;
    achievements->tran_List = list->transform();

    GameObject* row =
        Box("TaskAchievementsItem", list->transform(), {0.5f, 1}, {0, 0}, {900, 126}, {0.5f, 1});
    SpriteImage(row, "row", true);
    auto* item = row->AddComponent<TaskAchievementsItem>();
    item->tx_Name = FitLabel(Box("tx_Name", row->transform(), {0, 1}, {36, -10}, {510, 54}, {0, 1}), "", 38,
                             kInk, TextAnchor::MiddleLeft);
    item->progressBars = Bar("progressBars", row->transform(), {0, 0}, {36, 18}, {520, 42}, true, {0, 0});
    // The cup is just a start value: SetSprite replaces it at once with the diamond from the
    // shared icon atlas, which this file's own atlas does not have.
    SpriteImage(Box("icon_Diamond", row->transform(), {1, 0.5f}, {-320, 14}, {56, 56}), "cup")
        ->SetSprite(UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Icon, "Diamond"));
    item->tx_Count =
        FitLabel(Box("tx_Count", row->transform(), {1, 0.5f}, {-320, -34}, {110, 40}), "x0", 32, kInk);
    item->btn_Claim = TextButton("btn_Claim", row->transform(), {1, 0.5f}, {-130, 0}, {210, 90}, "button",
                                 "@Ui_Btn_Claim", "Claim");
    item->go_Un_btn_Claim = TextButton("go_Un_btn_Claim", row->transform(), {1, 0.5f}, {-130, 0}, {210, 90},
                                       "button_grey", "@Ui_Btn_Claim", "Claim")
                                ->gameObject();
    row->SetActive(false);
    // The model stays a child of the list, so code that walks or clears the list's children will
    // meet it too.
    achievements->modelItem = row;
    return achievements;
}

engine::Toggle* Tab(engine::Transform* parent, const std::string& name, const std::string& key,
                    const std::string& text, float x, engine::ToggleGroup* group, bool on) {
    GameObject* tab = Box(name, parent, {0.5f, 1}, {x, -74}, {290, 100});
    // The "off" look is the tab itself and the "on" look a child of the same size, so showing the
    // mark hides the back completely. The label is made after both and stays readable in either
    // state.
    engine::Image* back = SpriteImage(tab, "tab_off", true);
    GameObject* mark = Box("Checkmark", tab->transform(), {0.5f, 0.5f}, {0, 0}, {290, 100});
    engine::Image* checked = SpriteImage(mark, "tab_on", true);
    // Lets a long translation run past the 270 units of the label instead of wrapping to a second
    // line.
    FitLabel(Box(key, tab->transform(), {0.5f, 0.5f}, {0, 0}, {270, 80}), text, 40, kInk)
        ->horizontalOverflow = engine::Text::HorizontalWrap::Overflow;
    auto* toggle = tab->AddComponent<engine::Toggle>();
    toggle->targetGraphic = back;
    back->raycastTarget = true;
    toggle->graphic = checked;
    // The first state is set without calling listeners and before the toggle joins the group, so
    // building a tab does not count as the player choosing it.
    toggle->SetIsOnWithoutNotify(on);
    toggle->SetGroup(group);
    return toggle;
}

// Builds the window, then the tabs, then the three pages, and hands their parts to the TaskPanel
// on the root. The pages lie over one another and none is hidden here; the tabs merely start with
// Daily on.
void BuildTaskPanel(GameObject& root) {
    GameObject* window = DimAndWindow(root, {1000, 1580});
    auto* panel = root.AddComponent<TaskPanel>();
    panel->btn_close = CloseButton(window);
    GameObject* tabs = Box("toggleGroup", window->transform(), {0.5f, 1}, {0, 0}, {920, 130}, {0.5f, 1});
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    panel->toggleGroup = group;
    // Tabs 290 wide at -300, 0 and 300 leave gaps of 10 and span 890 of the strip's 920. One tab
    // is on at the start, as fits a group of which one member is chosen.
    Tab(tabs->transform(), "Toggle_Dailies", "@Ui_Tab_Dailies", "Daily", -300, group, true);
    Tab(tabs->transform(), "Toggle_Weekies", "@Ui_Tab_Weekies", "Weekly", 0, group, false);
    Tab(tabs->transform(), "Toggle_Achievements", "@Ui_Tab_Achievements", "Achievements", 300, group, false);

    // The table sizes are read once, while the window is built, and fix the number of rows and
    // chests. The tables must be filled by then for the counts to match.
    TempTask& data = TempTask::Instance();
    // Gives a page at least one row even when its table is empty: 0 becomes 1, 6 stays 6. Chests
    // have no such minimum.
    auto rows = [](size_t n) { return std::max<size_t>(n, 1); };
    TaskDailies* dailies =
        CountedPage(window, "go_Dailies", TaskPageType::TaskDailies,
                    rows(data.TaskDailies_TaskItemData.size()), data.TaskDailies_TaskBoxData.size());
    TaskDailies* weekies =
        CountedPage(window, "go_Weekies", TaskPageType::TaskWeekies,
                    rows(data.TaskWeekies_TaskItemData.size()), data.TaskWeekies_TaskBoxData.size());
    TaskAchievements* achievements = AchievementsPage(window);
    // The panel gets each page twice, as an object to show or hide and as a component to work
    // with; the two must refer to the same page.
    panel->go_Dailies = dailies->gameObject();
    panel->go_Weekies = weekies->gameObject();
    panel->go_Achievements = achievements->gameObject();
    panel->taskDailies = dailies;
    panel->taskWeekies = weekies;
    panel->taskAchievements = achievements;
    // The tab strip and the close button stay above the pages.
    tabs->transform()->SetAsLastSibling();
    // Moved after the tabs, so the close button ends up on top. It reaches from x 931 past the
    // window's right edge at 1000, while the last tab ends at 945, so the two overlap.
    panel->btn_close->transform()->SetAsLastSibling();
}

// ---- the sign-in window

void BuildDay(engine::Transform* parent, const std::string& name, glm::vec2 at) {
    // Here `name` is both the object's name and the title shown on the card, so the text of the
    // sign-in table ends up in the object tree as well.
    GameObject* day = Box(name, parent, {0.5f, 1}, at, {210, 290}, {0.5f, 1});
    engine::Image* back = SpriteImage(day, "day", true);
    MakeButton(day, back);
    FitLabel(Box("title", day->transform(), {0.5f, 1}, {0, -30}, {190, 50}), name, 36, kInk);
    GameObject* list = Box("list", day->transform(), {0.5f, 0.5f}, {0, -20}, {200, 150});
    auto* layout = list->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 2;
    layout->childForceExpandWidth = false;
    layout->childAlignment = TextAnchor::MiddleCenter;
    // The highlight is 10 larger than the card on every side and lies over its contents, which is
    // why it is mostly transparent. It takes no raycasts, so presses still reach the card's
    // button.
    GameObject* tips = Box("tips", day->transform(), {0.5f, 0.5f}, {0, 0}, {230, 310});
    engine::Image* glow = SpriteImage(tips, "today", true);
    glow->color = Color(1, 1, 1, 0.45f);
    glow->raycastTarget = false;
    // Made after the highlight, so the dark veil and its check mark cover the whole card,
    // highlight included.
    GameObject* stamp = Box("sp_signin", day->transform(), {0.5f, 0.5f}, {0, 0}, {210, 290});
    MakeImage(stamp, Color(0.2f, 0.15f, 0.1f, 0.35f));
    SpriteImage(Box("check", stamp->transform(), {0.5f, 0.5f}, {0, 0}, {110, 110}), "check");
    // A new card shows neither mark; both start hidden whatever the player's progress.
    stamp->SetActive(false);
    tips->SetActive(false);
}

void BuildSignInPanel(GameObject& root) {
    GameObject* window = DimAndWindow(root, {1000, 1180});
    auto* panel = root.AddComponent<SignInPanel>();
    FitLabel(Box("@Ui_Title_SignIn", window->transform(), {0.5f, 1}, {0, -70}, {700, 90}), "Daily Reward", 60,
             kInk);
    panel->btn_close = CloseButton(window);
    panel->tx_RestTime =
        FitLabel(Box("tx_RestTime", window->transform(), {0.5f, 1}, {0, -150}, {860, 56}), "", 38, kInk);

    // The panel keeps the list and not the single cards, so the cards are reached through it, in
    // the order of the table.
    GameObject* list = Box("go_list", window->transform(), {0.5f, 1}, {0, -210}, {960, 640}, {0.5f, 1});
    panel->go_list = list;
    const auto& entries = TempSignIn::Instance().lis_TaskAwardData;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Cards go four to a row, and each row is centred by its own count. Seven entries give x
        // -345, -115, 115 and 345 in the first row and -230, 0 and 230 in the second, which starts
        // 315 lower. Three entries make one centred row. The arithmetic is made for two rows, so
        // up to eight entries.
        int row = static_cast<int>(i) / 4, col = static_cast<int>(i) % 4;
        int inRow = row == 0 ? std::min<int>(4, static_cast<int>(entries.size()))
                             : static_cast<int>(entries.size()) - 4;
        float x = (static_cast<float>(col) - 0.5f * static_cast<float>(inRow - 1)) * 230.0f;
        BuildDay(list->transform(), entries[i].str_dataname, {x, -10.0f - 315.0f * static_cast<float>(row)});
    }
    // Smaller than in the chests: two of 84 with a gap of 2 take 170 of the 200 that a card's list
    // offers.
    panel->awardItem = AwardItemTemplate(window->transform(), 84);

    // The milestone bar of the ten-day cycle: the day count and a chest every second day.
    GameObject* days = Box("Days", window->transform(), {0, 1}, {80, -1010}, {120, 120});
    // Drawn behind the day number, which is made next as a child of the same box.
    SpriteImage(days, "glow");
    panel->tx_Day =
        FitLabel(Box("tx_Day", days->transform(), {0.5f, 0.5f}, {0, 0}, {110, 80}), "0", 56, kInk);
    panel->progressBars =
        Bar("progressBars", window->transform(), {0, 1}, {150, -1010}, {780, 40}, false, {0, 0.5f});
    for (int k = 0; k < SignInRules::kChests; ++k) {
        // Chest k stands at day 2 + 2k of ten along the bar, so k = 0 gives 306 and k = 4 gives
        // 930, the bar's right end, before the shift of 30 to the left. The places depend on the
        // ten days and not on kChests: a larger count adds chests past the end instead of moving
        // them closer.
        float x = 150 + 780 * static_cast<float>(2 + 2 * k) / 10.0f;
        panel->lis_TaskAward.emplace_back(
            Chest("TaskAward" + std::to_string(k), window->transform(), {0, 1}, {x - 30, -1010}));
    }
    panel->btn_close->transform()->SetAsLastSibling();
}

// ---- the main-screen buttons

template <class T>
T* MainButton(GameObject& root, const std::string& name, const std::string& icon, float y) {
    // Hangs on the right edge with `y` counted from the middle of the screen. T needs the fields
    // btn_self and go_Tips.
    GameObject* go = Box(name, root.transform(), {1, 0.5f}, {-95, y}, {150, 150});
    engine::Image* back = SpriteImage(go, "main_button", true);
    SpriteImage(Box("icon", go->transform(), {0.5f, 0.5f}, {0, 0}, {118, 118}), icon);
    auto* button = MakeButton(go, back);
    GameObject* dot = Box("go_Tips", go->transform(), {1, 1}, {-16, -16}, {44, 44});
    MakeImage(dot, Color::White())->SetSprite(GameSprite("dot_red"));
    // The red dot starts hidden, so a new button does not call for attention until something turns
    // the dot on.
    dot->SetActive(false);
    auto* behaviour = go->AddComponent<T>();
    // Both fields are filled after the component is made, so T's constructor cannot use them.
    behaviour->btn_self = button;
    behaviour->go_Tips = dot;
    return behaviour;
}

}  // namespace

void BuildGoalButtons(GameObject& root) {
    // The buttons are 150 high and 170 apart, which leaves 20 between them. The settings button
    // hangs in the same column at -150, so a further button has to keep clear of all three.
    MainButton<BtnTaskPanel>(root, "BtnTaskPanel", "icon_task", 360);
    MainButton<BtnSignInPanel>(root, "BtnSignInPanel", "icon_signin", 190);
}

void RegisterTaskPrefabs() {
    // The builders are handed over as functions, and the paths are the names under which the
    // windows are registered; code that opens a window must use the same string.
    engine::Resources::RegisterPrefab("UI/Prefabs/TaskPanel", BuildTaskPanel, Rect);
    engine::Resources::RegisterPrefab("UI/Prefabs/SignInPanel", BuildSignInPanel, Rect);
}

}  // namespace grove::content

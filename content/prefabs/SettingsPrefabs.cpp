// The settings button of the main screen and the window it unfolds: the sound switches, the two
// volumes, the language, the render quality and the service pages. Each row is one builder in
// kRows, so a new setting is one more function there. The window scrolls when the screen is too
// short for all rows (a landscape window).
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "content/Authoring.h"
#include "content/prefabs/Prefabs.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/settings/BtnFeedback.h"
#include "game/settings/BtnMoreGame.h"
#include "game/settings/BtnPrivacy.h"
#include "game/settings/BtnService.h"
#include "game/settings/BtnSetting.h"
#include "game/settings/LanguageChoice.h"
#include "game/settings/PlayerOptionChoice.h"
#include "game/settings/QualityChoice.h"
#include "game/settings/RenderQuality.h"
#include "game/settings/SaveTransferButton.h"
#include "game/settings/VolumeSlider.h"
#include "game/ui/BtnMusic.h"
#include "game/ui/BtnSound.h"
#include "game/ui/BtnVibrate.h"
#include "game/ui/UGUIAtlas.h"

namespace grove::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

// The brown of the title, the row names, the switch texts and the captions of the options and save
// buttons.
const Color kInk = Color::FromBytes(74, 52, 36);
// The idle and chosen tints of an option. Options copies both into the choice component, so a
// change here reaches the language, quality and player-option rows together; the save buttons
// share the idle tint.
const Color kOption = Color::FromBytes(236, 222, 190);
const Color kOptionOn = Color::FromBytes(120, 196, 96);

// In canvas units, whatever the screen. The rows work with kWindowWidth - 60 = 640, since the
// column's layout pads 30 left and 30 right. If that padding changes, the 60 in Row, VolumeRow,
// Options and SaveRow has to change with it.
constexpr float kWindowWidth = 700;
// Width of a row's name on the left of a slider or a choice.
constexpr float kNameWidth = 220;

// A row of the column: fixed height, the column's width.
GameObject* Row(engine::Transform* column, const std::string& name, float height) {
    // The size goes straight into the rect because the column's layout group has childControlWidth
    // and childControlHeight off and leaves sizes to the rows. The layout element gets the same
    // height, so the two stay in step.
    GameObject* row = MakeRect(name, column);
    row->transformAs<engine::RectTransform>()->SetSizeDelta({kWindowWidth - 60, height});
    row->AddComponent<engine::LayoutElement>()->preferredHeight = height;
    return row;
}

// The row's name at its left edge (a string-table key as the object's name).
void RowName(GameObject* row, const std::string& key, const std::string& text) {
    // Anchor and pivot are both the middle of the left edge, so the label covers x 0 to 220 of the
    // row; sliders and options start to the right of that.
    GameObject* label = Box(key, row->transform(), {0, 0.5f}, {0, 0}, {kNameWidth, 70}, {0, 0.5f});
    Label(label, text, 32, kInk, TextAnchor::MiddleLeft, true);
}

void TitleRow(engine::Transform* column) {
    GameObject* row = Row(column, "Title", 80);
    Label(Box("@Setting_Title", row->transform(), {0.5f, 0.5f}, {0, 0}, {600, 70}), "Settings", 48, kInk,
          TextAnchor::MiddleCenter, true);
}

// One switch: its icon over its state's name.
template <class Switch>
void SwitchButton(engine::Transform* row, float x, const char* sprite, const char* openKey,
                  const char* closedKey, bool openIsOn) {
    // The button sits on the whole box, while its target image is the icon in the upper 100 units.
    // The text line is centred 20 above the bottom edge.
    GameObject* go = Box(std::string(sprite) + "_switch", row, {0.5f, 0.5f}, {x, 0}, {200, 150});
    GameObject* icon = Box("img_Image", go->transform(), {0.5f, 1}, {0, 0}, {100, 100}, {0.5f, 1});
    engine::Image* image = MakeImage(icon, Color::White());
    MakeButton(go, image);
    // Any Switch type works here if it has img_Image, tx_Text, sp_Open, sp_Close, s_Open and
    // s_Close; no common base class is asked for. Icon and text start without content, and the
    // component gets one sprite and one key for either state.
    auto* sw = go->AddComponent<Switch>();
    sw->img_Image = image;
    sw->tx_Text = Label(Box("tx_Text", go->transform(), {0.5f, 0}, {0, 20}, {200, 40}), "", 28, kInk,
                        TextAnchor::MiddleCenter);
    std::string on = std::string(sprite) + "_on", off = std::string(sprite) + "_off";
    // Sprites are named after the setting being on or off, the fields after "open" and "closed".
    // For "music" with openIsOn false, sp_Open becomes "music_off" and sp_Close "music_on"; for
    // "sound" with true, sp_Open is "sound_on". The caller must pass the keys in the matching
    // order, as nothing here checks them against the sprites.
    sw->sp_Open = GameSprite(openIsOn ? on : off);
    sw->sp_Close = GameSprite(openIsOn ? off : on);
    sw->s_Open = openKey;
    sw->s_Close = closedKey;
}

void SwitchRow(engine::Transform* column) {
    // Centres at -210, 0 and 210 with boxes 200 wide leave gaps of 10 and span -310 to 310, inside
    // the 640 of the row.
    GameObject* row = Row(column, "Switches", 150);
    // Each switch shows the state it is in (their "open" looks differ: music and vibration are
    // "open" while off, the sound effects while on).
    SwitchButton<BtnMusic>(row->transform(), -210, "music", "@Setting_MusicOff", "@Setting_MusicOn", false);
    SwitchButton<BtnSound>(row->transform(), 0, "sound", "@Setting_SoundOn", "@Setting_SoundOff", true);
    SwitchButton<BtnVibrate>(row->transform(), 210, "vibrate", "@Setting_VibrateOff", "@Setting_VibrateOn",
                             false);
}

void VolumeRow(engine::Transform* column, bool music) {
    GameObject* row = Row(column, music ? "MusicVolume" : "SoundVolume", 90);
    RowName(row, music ? "@Setting_MusicVolume" : "@Setting_SoundVolume", music ? "Music" : "Sound");
    // 640 - 220 - 30 = 390. Anchored 10 from the right edge, the bar covers x 240 to 630, which
    // leaves 20 between it and the name.
    float width = kWindowWidth - 60 - kNameWidth - 30;
    GameObject* bar = Box("Slider", row->transform(), {1, 0.5f}, {-10, 0}, {width, 36}, {1, 0.5f});
    engine::Image* back = MakeImage(bar, Color::FromBytes(120, 96, 70), true);
    back->SetSprite(GameSprite("btn_grey"));
    back->type = engine::Image::Type::Sliced;
    // The fill is made before the handle area, so the handle is drawn over the fill; both areas
    // stretch over the whole bar.
    GameObject* fill = MakeRect("Fill", bar->transform());
    Stretch(fill);
    engine::Image* fillImage = MakeImage(fill, Color::White());
    fillImage->SetSprite(GameSprite("btn_green"));
    fillImage->type = engine::Image::Type::Sliced;
    GameObject* handleArea = MakeRect("Handle Slide Area", bar->transform());
    Stretch(handleArea);
    GameObject* handle = MakeRect("Handle", handleArea->transform());
    auto* handleRect = handle->transformAs<engine::RectTransform>();
    handleRect->SetSizeDelta({56, 30});
    MakeImage(handle, Color::White())->SetSprite(GameSprite("btn_yellow"));
    // The slider needs its fill and handle rects to show a value, so it is wired before
    // VolumeSlider joins it on the same object. The music flag is what tells the two volume rows'
    // components apart.
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->targetGraphic = back;
    slider->fillRect = fill->transformAs<engine::RectTransform>();
    slider->handleRect = handleRect;
    bar->AddComponent<VolumeSlider>()->music = music;
}

// Options side by side right of the row's name; `names` are string-table keys or plain texts.
void Options(ChoiceRow* choice, GameObject* row,
             const std::vector<std::pair<std::string, std::string>>& names) {
    // The options share 640 - 220 - 20 = 400 units, from x 230 to 630. Two options are (400 - 10)
    // / 2 = 195 wide and start at 230 and 435; four are (400 - 30) / 4 = 92.5 wide and start at
    // 230, 332.5, 435 and 537.5. More options in a row mean narrower ones, so their texts must
    // stay short.
    float area = kWindowWidth - 60 - kNameWidth - 20;
    float gap = 10;
    float width = (area - gap * static_cast<float>(names.size() - 1)) / static_cast<float>(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        float x = kNameWidth + 10 + static_cast<float>(i) * (width + gap);
        GameObject* option =
            Box("Option" + std::to_string(i), row->transform(), {0, 0.5f}, {x, 0}, {width, 70}, {0, 0.5f});
        engine::Image* image = MakeImage(option, kOption);
        image->SetSprite(GameSprite("btn_grey"));
        image->type = engine::Image::Type::Sliced;
        engine::Button* button = MakeButton(option, image);
        Label(Box(names[i].first, option->transform(), {0.5f, 0.5f}, {0, 0}, {width, 60}), names[i].second,
              30, kInk, TextAnchor::MiddleCenter, true);
        // The choice receives the button and its image but not the name, so the position in the
        // list is what identifies an option. Reordering `names` in a caller changes what each
        // index stands for.
        choice->options.push_back({button, image});
    }
    choice->selectedColor = kOptionOn;
    choice->idleColor = kOption;
}

void LanguageRow(engine::Transform* column) {
    // The choice component goes on the row itself, and Options then fills it through the ChoiceRow
    // base that the choice types share.
    GameObject* row = Row(column, "Language", 90);
    RowName(row, "@Setting_Language", "Language");
    // Each language is named in itself, whatever the language in force.
    Options(row->AddComponent<LanguageChoice>(), row, {{"English", "English"}, {"Chinese", "中文"}});
}

void QualityRow(engine::Transform* column) {
    GameObject* row = Row(column, "Quality", 90);
    RowName(row, "@Setting_Quality", "Quality");
    // Index 0 is Auto and 3 is Best; keep this order in step with QualityChoice.
    Options(row->AddComponent<QualityChoice>(), row,
            {{"@Setting_QualityAuto", "Auto"},
             {"@Setting_QualityLow", "Low"},
             {"@Setting_QualityMiddle", "Mid"},
             {"@Setting_QualityBest", "Best"}});
}

void PlayerOptionRow(engine::Transform* column, PlayerOptionChoice::Option which, const char* key,
                     const char* name, const std::vector<std::pair<std::string, std::string>>& names) {
    // The key names both the row and the label inside it, so a search by that name can meet either
    // of them.
    GameObject* row = Row(column, key, 90);
    RowName(row, key, name);
    auto* choice = row->AddComponent<PlayerOptionChoice>();
    // Set before the options are added, so the component already knows which setting it stands for
    // when its buttons arrive.
    choice->option = which;
    Options(choice, row, names);
}

// Export, import and the statistics, side by side.
void SaveRow(engine::Transform* column) {
    GameObject* row = Row(column, "Save", 90);
    using Action = SaveTransferButton::Action;
    const std::pair<Action, std::pair<const char*, const char*>> buttons[] = {
        {Action::Export, {"@Setting_Export", "Export"}},
        {Action::Import, {"@Setting_Import", "Import"}},
        {Action::Statistics, {"@Setting_Statistics", "Statistics"}}};
    // With no name on the left, the three buttons use the full 640: (640 - 20) / 3 is about 206.7,
    // at x 0, 216.7 and 433.3, the last ending at 640. The 20 is two gaps of 10, so a fourth
    // button needs 30 and a divisor of 4.
    float width = (kWindowWidth - 60 - 20) / 3.0f;
    for (size_t i = 0; i < std::size(buttons); ++i) {
        GameObject* go = Box(std::string("btn_") + buttons[i].second.second, row->transform(), {0, 0.5f},
                             {static_cast<float>(i) * (width + 10), 0}, {width, 70}, {0, 0.5f});
        engine::Image* image = MakeImage(go, kOption);
        image->SetSprite(GameSprite("btn_grey"));
        image->type = engine::Image::Type::Sliced;
        MakeButton(go, image);
        Label(Box(buttons[i].second.first, go->transform(), {0.5f, 0.5f}, {0, 0}, {width, 60}),
              buttons[i].second.second, 30, kInk, TextAnchor::MiddleCenter, true);
        go->AddComponent<SaveTransferButton>()->action = buttons[i].first;
    }
}

template <class Page>
void ServicePage(engine::Transform* row, const char* sprite) {
    // The position is left at zero because the row's horizontal layout group places the buttons;
    // the sprite's name serves as the object's name too.
    GameObject* go = Box(sprite, row, {0.5f, 0.5f}, {0, 0}, {96, 96});
    engine::Image* image = MakeImage(go, Color::White());
    image->SetSprite(GameSprite(sprite));
    MakeButton(go, image);
    go->AddComponent<Page>();
}

void ServiceRow(engine::Transform* column) {
    GameObject* row = Row(column, "Services", 110);
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 30;
    layout->childAlignment = TextAnchor::MiddleCenter;
    // Without forced expansion the four buttons keep together in the middle, 30 apart, instead of
    // spreading over the row.
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    ServicePage<BtnPrivacy>(row->transform(), "btn_PrivacySetting");
    ServicePage<BtnService>(row->transform(), "btn_Service");
    ServicePage<BtnFeedback>(row->transform(), "btn_Feedback");
    ServicePage<BtnMoreGame>(row->transform(), "btn_MoreGame");
}

using RowBuilder = void (*)(engine::Transform*);
// Array order is the order from top to bottom. An entry must be a plain function or a lambda
// without captures, since it is stored as a function pointer; builders with further parameters are
// wrapped for that reason.
const RowBuilder kRows[] = {
    TitleRow,
    SwitchRow,
    [](engine::Transform* c) { VolumeRow(c, true); },
    [](engine::Transform* c) { VolumeRow(c, false); },
    LanguageRow,
    QualityRow,
    [](engine::Transform* c) {
        PlayerOptionRow(c, PlayerOptionChoice::Option::UiScale, "@Setting_UiScale", "Size",
                        {{"80%", "80%"}, {"100%", "100%"}, {"125%", "125%"}, {"150%", "150%"}});
    },
    [](engine::Transform* c) {
        PlayerOptionRow(c, PlayerOptionChoice::Option::Notation, "@Setting_Notation", "Numbers",
                        {{"1.2K", "1.2K"}, {"1.2e3", "1.2e3"}});
    },
    [](engine::Transform* c) {
        PlayerOptionRow(c, PlayerOptionChoice::Option::Motion, "@Setting_Motion", "Motion",
                        {{"@Setting_MotionFull", "Full"}, {"@Setting_MotionReduced", "Reduced"}});
    },
    SaveRow,
    ServiceRow,
};

}  // namespace

void BuildSettingSlot(GameObject& layer) {
    Stretch(&layer);
    // Kept on the layer and not in the window, so hiding the window does not switch it off.
    layer.AddComponent<RenderQuality>();

    GameObject* button = Box("btn_setting", layer.transform(), {1, 0.5f}, {-95, -150}, {150, 150});
    engine::Image* face = MakeImage(button, Color::White());
    face->SetSprite(GameSprite("btn_setting"));
    MakeButton(button, face);

    // The window: a viewport down the right side, left of the buttons, below the top bar.
    GameObject* window = MakeRect("Window", layer.transform());
    // Anchored to the right edge over the full height: the right side is 190 from the edge, the
    // left side 890, the bottom 30 up and the top 160 down. A canvas 1920 high gives a viewport of
    // 1730, one 1080 high gives 890.
    auto* wrt = window->transformAs<engine::RectTransform>();
    wrt->SetAnchors({1, 0}, {1, 1});
    wrt->SetPivot({1, 0.5f});
    wrt->SetOffsetMin({-190 - kWindowWidth, 30});
    wrt->SetOffsetMax({-190, -160});
    window->AddComponent<engine::RectMask2D>();

    GameObject* column = MakeRect("Btn", window->transform());
    // The column hangs from the top of the viewport. With its pivot at the top, the height set by
    // the size fitter grows downwards and the title stays in place.
    auto* crt = column->transformAs<engine::RectTransform>();
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetOffsetMin({0, 0});
    crt->SetOffsetMax({0, 0});
    engine::Image* back = MakeImage(column, Color::White(), true);
    back->SetSprite(GameSprite("panel_bg"));
    back->type = engine::Image::Type::Sliced;
    column->AddComponent<engine::CanvasGroup>();
    auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
    layout->padding = {30, 30, 24, 30};
    layout->childAlignment = TextAnchor::UpperCenter;
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    column->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    // The rows add up to 1060 and the padding to 54, so the column is at least 1114 high: it fits
    // a viewport of 1730 and scrolls in one of 890.
    for (RowBuilder row : kRows) row(column->transform());

    // The window is its own viewport and carries the mask, so rows outside it are clipped. Clamped
    // movement stops at the ends of the column.
    auto* scroll = window->AddComponent<engine::ScrollRect>();
    scroll->content = crt;
    scroll->viewport = wrt;
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;

    // Joins the layer last, when the button, the window and its rows exist.
    layer.AddComponent<BtnSetting>();
}

void RegisterSettingsPrefabs() {
    // The same builder serves the prefab and direct calls on a layer, so both give the same
    // objects.
    engine::Resources::RegisterPrefab(kSettingPrefab, BuildSettingSlot, Rect);
}

}  // namespace grove::content

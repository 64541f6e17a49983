// The buff button of the main screen, its ready badge and the list of the three buffs it opens.
// Laid out on the 1080-wide reference canvas; the button sits on the right edge, the list opens to
// its left.
#include <memory>
#include <string>

#include "content/Authoring.h"
#include "content/prefabs/Prefabs.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/boosts/BtnBuffPanel.h"
#include "game/boosts/BuffItem.h"
#include "game/config/TableEnums.h"
#include "game/ui/UGUIAtlas.h"

namespace grove::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

const Color kInk = Color::FromBytes(74, 52, 36);
const Color kCream = Color::FromBytes(255, 248, 230);

constexpr glm::vec2 kItemSize{190, 236};

engine::Image* GameSprite(GameObject* go, const std::string& sprite, bool sliced = false) {
    engine::Image* image = MakeImage(go, Color::White());
    image->SetSprite(UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Game, sprite));
    if (sliced) image->type = engine::Image::Type::Sliced;
    return image;
}

// One buff: its name on top, the icon, and below it the state (free, active time, cooling time
// with the diamond price, or the unlock level).
BuffItem* BuildBuffItem(engine::Transform* list, BuffType type, int unlockLevel) {
    std::string name(EnumName(type));
    GameObject* root = Box(name, list, {0, 0.5f}, {0, 0}, kItemSize);
    auto* item = root->AddComponent<BuffItem>();
    item->buffType = type;
    item->unlockLevle = unlockLevel;
    item->img_bg = GameSprite(root, "buff_bg_free", true);
    item->btn_self = MakeButton(root, item->img_bg.get());

    Label(Box("@BuffName_" + name, root->transform(), {0.5f, 1}, {0, -26}, {180, 40}), name, 24, kInk,
          TextAnchor::MiddleCenter, true);
    GameObject* icon = Box("img_icon", root->transform(), {0.5f, 0.5f}, {0, 14}, {112, 112});
    item->img_icon = MakeImage(icon, Color::White());
    item->img_icon->SetSprite(UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Icon, "buff_" + name));

    // The glow of a running buff, behind nothing but the background.
    GameObject* active = Box("go_Active", root->transform(), {0.5f, 0.5f}, {0, 14}, {132, 132});
    MakeImage(active, Color::FromBytes(120, 230, 90, 90));
    active->transform()->SetSiblingIndex(0);
    item->go_Active = active;

    // Cooling: the icon dimmed, the diamond price over it.
    GameObject* cooling = Box("go_Cooling", root->transform(), {0.5f, 0.5f}, {0, 14}, {112, 112});
    MakeImage(cooling, Color(0.1f, 0.14f, 0.22f, 0.55f));
    GameObject* diamond = Box("icon_diamond", cooling->transform(), {0.5f, 0.5f}, {-30, 0}, {44, 44});
    MakeImage(diamond, Color::White())
        ->SetSprite(UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Icon, "Diamond"));
    item->tx_DiamondPrice =
        Label(Box("tx_DiamondPrice", cooling->transform(), {0.5f, 0.5f}, {22, 0}, {70, 44}), "0", 34,
              Color::White(), TextAnchor::MiddleLeft, true);
    item->go_Cooling = cooling;

    GameObject* time = Box("go_Time", root->transform(), {0.5f, 0}, {0, 32}, {176, 44});
    MakeImage(time, Color(0.12f, 0.1f, 0.08f, 0.5f));
    item->tx_time = Label(Box("tx_time", time->transform(), {0.5f, 0.5f}, {0, 0}, {170, 40}), "00:00", 30,
                          Color::White(), TextAnchor::MiddleCenter, true);
    item->go_Time = time;

    GameObject* free = Box("go_Free", root->transform(), {0.5f, 0}, {0, 32}, {176, 44});
    MakeImage(free, Color::FromBytes(96, 184, 72));
    Label(Box("@Buff_Free", free->transform(), {0.5f, 0.5f}, {0, 0}, {170, 40}), "Free", 30, Color::White(),
          TextAnchor::MiddleCenter, true);
    item->go_Free = free;

    GameObject* lock = Box("go_Lock", root->transform(), {0.5f, 0.5f}, {0, 14}, {112, 112});
    MakeImage(lock, Color(0.2f, 0.2f, 0.2f, 0.35f));
    item->go_Lock = lock;
    GameObject* unlock = Box("tx_UnlockLevel", root->transform(), {0.5f, 0}, {0, 32}, {176, 44});
    item->tx_UnlockLevel = Label(unlock, "Lv.4", 30, kInk, TextAnchor::MiddleCenter, true);
    return item;
}

// A full-screen layer with the button on the right edge and the list it opens to its left.
void BuildBuffSlot(GameObject& layer) {
    Stretch(&layer);
    auto* panel = layer.AddComponent<BtnBuffPanel>();
    GameObject* slot = Box("btn_buff", layer.transform(), {1, 0.5f}, {-95, 20}, {150, 150});
    engine::Image* face = GameSprite(slot, "btn_buff");
    panel->btn_self = MakeButton(slot, face);

    GameObject* tips = Box("go_Tips", slot->transform(), {1, 1}, {-14, -14}, {56, 56});
    GameSprite(tips, "dot_red");
    panel->tx_count = Label(Box("tx_count", tips->transform(), {0.5f, 0.5f}, {0, 0}, {56, 56}), "0", 34,
                            Color::White(), TextAnchor::MiddleCenter, true);
    panel->go_Tips = tips;

    // The list: three buffs in a row, to the left of the button.
    GameObject* list =
        Box("go_Panel", layer.transform(), {1, 0.5f}, {-186, 20}, {3 * kItemSize.x + 60, 276}, {1, 0.5f});
    GameSprite(list, "panel_bg", true)->raycastTarget = true;
    panel->go_Panel = list;
    auto* row = list->AddComponent<engine::HorizontalLayoutGroup>();
    row->padding = {20, 20, 20, 20};
    row->spacing = 10;
    row->childAlignment = TextAnchor::MiddleCenter;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    // The unlock levels of the three buffs: growth first, the giant last.
    panel->buff_DoubleSeeds = BuildBuffItem(list->transform(), BuffType::DoubleSeeds, 2);
    panel->buff_RapidBushes = BuildBuffItem(list->transform(), BuffType::RapidBushes, 3);
    panel->buff_Giant = BuildBuffItem(list->transform(), BuffType::Giant, 4);
}

}  // namespace

void BuildBoostAndSettingSlots(GameObject& mainPanel) {
    BuildBuffSlot(*MakeRect("BuffPanel", mainPanel.transform()));
    BuildSettingSlot(*MakeRect("SettingPanel", mainPanel.transform()));
}

void RegisterBoostPrefabs() {
    engine::Resources::RegisterPrefab(kBuffSlotPrefab, BuildBuffSlot, Rect);
}

}  // namespace grove::content

#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/UITool.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Slider;
class Text;
}  // namespace engine

namespace grove {

struct EquipData;
class EquipItem;

// One rarity effect line of the item window.
struct AttributeData {
    engine::Ref<engine::GameObject> go_Lock;
    engine::Ref<engine::Text> tx_info;
};

// The item window: details and rarity effects, wear or take off, upgrade one level or to the
// affordable maximum, salvage.
class EquipDataPanel : public UITool {
  public:
    ENGINE_CLONEABLE(EquipDataPanel)
    static constexpr const char* kPath = "UI/Prefabs/EquipDataPanel";

    std::shared_ptr<EquipData> equipData;

    // Set by content.
    engine::Ref<engine::Button> btn_close, btn_rest, btn_Unequip, btn_Equip, btn_Upgrade, btn_MaxLevel;
    engine::Ref<EquipItem> equipItem;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> tx_name, tx_introduce, tx_attname, tx_range, tx_gold, tx_drawing;
    engine::Ref<engine::ParticleSystem> ps_Upgrade;
    std::vector<AttributeData> attributeDatas;
    engine::Ref<engine::GameObject> go_Mask_Upgrade, go_Mask_MaxLevel, go_layout;
    engine::Ref<engine::Image> img_Draw;

    int maxLevel = 10;
    bool b_CanUpgrade = false;

    static EquipDataPanel* Open(std::shared_ptr<EquipData> d);

    void UpdateData();
    void OnClickRest();
    void OnClickUnequip();
    void OnClickEquip();
    void OnClickUpgrade();
    void OnClickMaxLevel();
    void OnClickClose();

    void SuperOnAwake() override;
    void SuperOnStart() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    engine::ListenerKey listener_;
    bool listening_ = false;
    bool closed_ = false;
};

}  // namespace grove

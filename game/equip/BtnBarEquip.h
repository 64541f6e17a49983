#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"
#include "game/config/TableEnums.h"

namespace engine {
class Button;
}

namespace grove {

class EquipItem;

// One worn slot of the equipment window: the kind's badge, and a tile with the worn item.
class BtnBarEquip : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(BtnBarEquip)
    BtnBarEquip() = default;
    BtnBarEquip(const BtnBarEquip& other)
        : CommonInheritTool(other), en_EquipType(other.en_EquipType), btn_self(other.btn_self) {}

    EquipType en_EquipType = EquipType::Weapon;
    engine::Ref<engine::Button> btn_self;
    engine::Ref<EquipItem> equipItem;

    void UpdateUseingEquip();

    void LoadState() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    engine::ListenerKey listener_;
    bool listening_ = false;
};

}  // namespace grove

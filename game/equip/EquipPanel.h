#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/ui/UITool.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace grove {

class BtnBarEquip;
class EquipItem;
enum class CallBackType : int;

// The equipment window: the seven worn slots around the character, the owned items, the
// blueprint counters and the way to the merge window.
class EquipPanel : public UITool {
  public:
    ENGINE_CLONEABLE(EquipPanel)
    static constexpr const char* kPath = "UI/Prefabs/EquipPanel";

    // Set by content.
    engine::Ref<engine::Button> btn_close, btn_BySlot, btn_Merge;
    std::vector<engine::Ref<BtnBarEquip>> Btn_Equips;
    engine::Ref<engine::Transform> tran_Equips, tran_Drawings;
    engine::Ref<engine::GameObject> playerModel;
    std::vector<engine::Ref<EquipItem>> equipItems;

    void InitAllItem();
    void InitEquip();
    void InitDrawing();
    void OnClickMerge();
    void OnClickClose();

    void SuperOnAwake() override;
    void SuperOnStart() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    void OnEquipChange(CallBackType t);
    engine::ListenerKey listener_;
    bool listening_ = false;
    bool closed_ = false;
};

}  // namespace grove

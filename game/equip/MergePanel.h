/*
 * Keeps the state of the merge window between taps. Open creates the window, SuperOnAwake connects
 * the buttons, and SuperOnStart fills the list and listens for inventory changes until OnDestroy.
 * The list tiles are made at run time, while the preview and slot tiles come with the content and
 * only mirror the choice.
 */
#pragma once
#include <array>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/config/TableEnums.h"
#include "game/ui/UITool.h"

namespace engine {
class Button;
class GameObject;
class ToggleGroup;
class Transform;
}  // namespace engine

namespace grove {

class EquipItem;
enum class CallBackType : int;

// The merge window: three items of one kind and quality chosen from the list become one item of
// the next quality.
class MergePanel : public UITool {
  public:
    ENGINE_CLONEABLE(MergePanel)
    static constexpr const char* kPath = "UI/Prefabs/MergePanel";

    // Set by content.
    engine::Ref<engine::Button> btn_close, btn_Merge, btn_Filter;
    engine::Ref<engine::GameObject> go_btn_UnMerge, go_Select, go_Tips, go_Data;
    engine::Ref<engine::Transform> tran_List, tran_TypeList;
    engine::Ref<EquipItem> equipItem_next, equipItem_select_0, equipItem_select_1, equipItem_select_2;
    engine::Ref<engine::GameObject> go_select_mask_1, go_select_mask_2;
    engine::Ref<engine::ToggleGroup> toole;

    // Refilled by UpdateList, in the order of SortedEquips.
    std::vector<engine::Ref<EquipItem>> equipItems;
    // Place 0 is the lead, and the others are filled only while it is set. A null entry is an
    // empty place.
    std::array<engine::Ref<EquipItem>, 3> lis_SelectItem;
    // False means the next tap on the filter button opens the bar.
    bool b_openFilter = false;

    static MergePanel* Open();

    void UpdateList();
    void OnClickEquipItem(EquipItem* tile);
    void ShowAllEquipList();
    void ShowTypeEquipList(EquipType type);
    void OnToggleChange();
    void OnClickSelect0(EquipItem* tile);
    void OnClickSelect1(EquipItem* tile);
    void OnClickSelect2(EquipItem* tile);
    void UpdateButton();
    void OnClickFilter();
    void OnClickMerge();
    void OnClickClose();

    void SuperOnAwake() override;
    void SuperOnStart() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    void OnEquipChange(CallBackType t);
    void HideChoice();
    // For places 1 and 2 only; the lead is given up through OnClickSelect0.
    void ClearSlot(int slot);
    bool Chosen(const EquipItem* tile) const;
    engine::ListenerKey listener_;
    bool listening_ = false;
    bool closed_ = false;
};

}  // namespace grove

#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/ui/EquipTile.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace grove {

struct DrawTemplate;
enum class CallBackType : int;

// The role of a tile: how it looks and what a tap does.
enum class EquipStateType : int {
    BackPackList = 0,
    UseingTxTip = 1,
    MergeNextQuality = 2,
    MergeSelect = 3,
    MergeList = 4,
    BackPackUse = 5,
    Award = 6,
    Salvage = 7
};

// The item tile used on every equipment screen and in reward lists; it shows an item or a
// blueprint counter and follows their changes.
class EquipItem : public EquipTile {
  public:
    ENGINE_CLONEABLE(EquipItem)
    EquipItem() = default;
    // A copy keeps the look and the role but follows nothing yet.
    EquipItem(const EquipItem& other);

    static constexpr const char* kPoolName = "EquipItem";

    // Set by content.
    engine::Ref<engine::Button> btn_Self;
    engine::Ref<engine::Image> img_quality;
    engine::Ref<engine::Image> img_quality_2;
    engine::Ref<engine::Image> img_icon;
    engine::Ref<engine::Image> img_type;
    engine::Ref<engine::Image> sp_levelup;
    engine::Ref<engine::GameObject> go_equip;
    engine::Ref<engine::Text> tx_level;
    EquipStateType equipStateType = EquipStateType::BackPackList;
    engine::Ref<engine::GameObject> go_Merge;
    engine::Ref<engine::GameObject> go_Merge_Lock;
    engine::Ref<engine::GameObject> go_Merge_Select;

    bool b_AddValueChange = true;
    std::shared_ptr<EquipData> equipData;
    std::shared_ptr<DrawTemplate> drawData;
    engine::Event<EquipItem*> ED_OnClickSelf;
    bool b_lock = false;
    bool b_select = false;

    void LoadEquipData(std::shared_ptr<EquipData> d) override;
    void LoadDrawData(std::shared_ptr<DrawTemplate> t);
    void UpdateEquipData();
    void UpdateDrawData();
    void CallBcakEquipData(CallBackType t);
    void CallBcakDrawData();
    void SetLock(bool v);
    void SetSelect(bool v);
    void OnClickSelf();
    // A pooled tile in `state` under `parent`.
    static EquipItem* Create(engine::Transform* parent, EquipStateType state);

    void Awake() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    void Unsubscribe();
    void SetQuality(int quality);
    engine::ListenerKey kindKey_, idKey_, drawKey_;
    std::string kindName_, idName_, drawName_;
    bool subscribed_ = false;
};

}  // namespace grove

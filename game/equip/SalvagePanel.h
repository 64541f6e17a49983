#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "game/ui/UITool.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace grove {

struct EquipData;
class EquipItem;

// The salvage confirmation: the item before and after, and the gold and blueprints returned.
class SalvagePanel : public UITool {
  public:
    ENGINE_CLONEABLE(SalvagePanel)
    static constexpr const char* kPath = "UI/Prefabs/SalvagePanel";

    engine::Ref<engine::Button> btn_close, btn_Salvage;
    engine::Ref<EquipItem> equipItem, equipItem_2;
    engine::Ref<engine::Text> tx_gold, tx_drawing;
    // The blueprint icon of the item's kind beside the blueprint refund.
    engine::Ref<engine::Image> img_drawing;
    std::shared_ptr<EquipData> equipData;
    int gold = 0;
    int drawing = 0;

    static SalvagePanel* Open(std::shared_ptr<EquipData> d);
    void OnClickSalvage();
    void OnClickClose();

    void SuperOnAwake() override;
    void SuperOnStart() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    bool closed_ = false;
};

}  // namespace grove

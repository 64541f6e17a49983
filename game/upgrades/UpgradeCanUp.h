#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"
#include "game/base/Delegates.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace grove {

struct TreeTemplate;

// The best-buy card above the upgrade list: the affordable material with the lowest level.
class UpgradeCanUp : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(UpgradeCanUp)

    engine::Ref<engine::Image> img_icon;
    engine::Ref<engine::Button> btn_upgrade;
    engine::Ref<engine::Text> tx_level;
    engine::Ref<engine::Text> tx_name;
    engine::Ref<engine::Text> tx_price;

    std::shared_ptr<TreeTemplate> propUIData;
    ED_Void ED_OnClickUp;
    ED_1Param<std::shared_ptr<TreeTemplate>> ED_OnUpgradeUp;

    void SetData(std::shared_ptr<TreeTemplate> tree);
    void UpdateInfo();
    void OnClickUpgrade();

    void Awake() override;
    void RemapRefs(const engine::CloneMap& map) override;
};

}  // namespace grove

#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"
#include "game/base/Delegates.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace grove {

struct TreeTemplate;

// One row of the upgrade list: a tree's material with its carried count, level and the price of
// the next level, or the level that unlocks the tree.
class UpgradeItem : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(UpgradeItem)

    engine::Ref<engine::Image> img_icon;
    engine::Ref<engine::Image> img_icon_2;
    engine::Ref<engine::Button> btn_upgrade;
    engine::Ref<engine::Text> tx_count;
    engine::Ref<engine::Text> tx_name;
    engine::Ref<engine::Text> tx_level;
    engine::Ref<engine::Text> tx_price;
    engine::Ref<engine::Text> tx_capt;
    engine::Ref<engine::Text> tx_unlock;
    engine::Ref<engine::GameObject> go_unlocked;
    engine::Ref<engine::GameObject> go_ununlocked;
    engine::Ref<engine::GameObject> go_btn_upgrade;
    engine::Ref<engine::GameObject> go_un_btn_upgrade;
    engine::Ref<engine::GameObject> go_max_btn_upgrade;
    engine::Ref<engine::GameObject> go_CanUp;
    engine::Ref<engine::ParticleSystem> ps_levelUp;

    std::shared_ptr<TreeTemplate> propUIData;
    // Raised after a purchase.
    ED_Void ED_OnClickUp;

    void SetData(std::shared_ptr<TreeTemplate> tree);
    void UpdateInfo();
    void OnClickUpgrade();
    void PlayLevelUp();

    void Awake() override;
    void RemapRefs(const engine::CloneMap& map) override;
};

}  // namespace grove

#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/UITool.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RawImage;
class Text;
class Transform;
}  // namespace engine

namespace grove {

struct EquipData;
struct PlayerLevelTemplate;

// The level-up window: the reward of the level just completed, the map's new capacity, the
// newly unlocked material and the newest vehicle; closing it grows the map 0.3 s later.
class LevelUpPanel : public UITool {
  public:
    ENGINE_CLONEABLE(LevelUpPanel)

    static constexpr float kMapGrowDelay = 0.3f;

    // Set by content.
    engine::Ref<engine::Button> btn_close;
    engine::Ref<engine::Text> tx_name;
    engine::Ref<engine::Image> img_icon;
    engine::Ref<engine::Text> tx_Capacitylncreased_now;
    engine::Ref<engine::Text> tx_Capacitylncreased_next;
    engine::Ref<engine::Text> tx_GoldCount;
    // The equipment tile template (copies are shown for the items given).
    engine::Ref<engine::GameObject> equipItem;
    engine::Ref<engine::Transform> tran_Model;
    // Shows the stage the newest vehicle stands on.
    engine::Ref<engine::RawImage> img_model;

    std::shared_ptr<PlayerLevelTemplate> playerLevelData_now;
    std::shared_ptr<PlayerLevelTemplate> playerLevelData_next;

    // The items paid when the window opened, shown as tiles.
    std::vector<std::shared_ptr<EquipData>> lis_EquipDatas;

    // Pays the reward of completing `now` (its gold and items) and returns the items made.
    static std::vector<std::shared_ptr<EquipData>> PayReward(const PlayerLevelTemplate& now);
    // MapManager.MapLevelUp after the delay on real time, whatever happens to the window.
    static void GrowMapLater();

    void SuperOnStart() override;
    void OnClickClose();
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    void ShowItems();
    void ShowModel();
    engine::Ref<engine::GameObject> stage_;
    bool closed_ = false;
};

}  // namespace grove

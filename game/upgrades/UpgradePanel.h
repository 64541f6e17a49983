#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/config/CurrencyTypes.h"
#include "game/save/Scientific.h"
#include "game/ui/UITool.h"
#include "game/upgrades/GoldListener.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace grove {

struct TreeTemplate;
class ListScrollRect;
class UpgradeCanUp;
class UpgradeItem;

// The material-upgrade window: one recycled row per tree type under the best-buy card. It
// follows every gold change and every material level change while it is open.
class UpgradePanel : public UITool {
  public:
    ENGINE_CLONEABLE(UpgradePanel)
    UpgradePanel() = default;
    UpgradePanel(const UpgradePanel& other);

    static constexpr const char* kPrefab = "UI/Prefabs/UpgradePanel";

    engine::Ref<engine::Button> btn_close;
    engine::Ref<UpgradeCanUp> upgradeCanUp;
    engine::Ref<grove::UpgradeItem> upgradeItem;  // the row template
    engine::Ref<ListScrollRect> scrollRect;

    std::vector<std::shared_ptr<TreeTemplate>> lis_TreeTemps;
    std::map<int, engine::Ref<grove::UpgradeItem>> mDic_UpgradeItem;

    void SuperOnAwake() override;
    void SuperOnStart() override;
    void InitScrollRect();
    engine::RectTransform* InstantiateWeaponItem(int modelIndex, int dataIndex);
    void UpdateWeaponItemInfo(int modelIndex, int dataIndex);
    void UpdateList();
    void UpdateCanUp();
    void OnCurrencyChange(LargeNumberType type, Scientific value);
    // Plays the level-up particles on the rows that show `tree`.
    void UpgradeItem(std::shared_ptr<TreeTemplate> tree);
    void OnClickClose();

    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    void Unsubscribe();
    engine::ListenerKey levelListener_{};
    bool listening_ = false;
    GoldListener gold_;
};

}  // namespace grove

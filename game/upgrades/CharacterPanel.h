#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/UITool.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

namespace grove {

struct CharacterGainTemplate;
class CharacterItem;
class ListScrollRect;

// The character window: the gain ladder as a list with the last step at the top, in groups of
// three under headers, and a filled column that rises with the steps bought.
class CharacterPanel : public UITool {
  public:
    ENGINE_CLONEABLE(CharacterPanel)
    CharacterPanel() = default;
    CharacterPanel(const CharacterPanel& other);

    static constexpr const char* kPrefab = "UI/Prefabs/CharacterPanel";
    static constexpr int kGroupItems = 3;
    // How far below the first step the column ends while nothing is bought.
    static constexpr float kEmptyColumnDrop = 86;
    static constexpr float kColumnSeconds = 0.5f;

    engine::Ref<engine::Button> btn_close;
    engine::Ref<engine::RectTransform> rect_Bg;
    engine::Ref<ListScrollRect> scrollRect;
    engine::Ref<CharacterItem> sItem;
    engine::Ref<engine::GameObject> go_GroudItem;

    std::vector<std::shared_ptr<CharacterGainTemplate>> lis_CharacterGainTemplate;
    std::map<int, engine::Ref<CharacterItem>> mDic_QualityItem;
    int playerLevel = 1;
    int qualityLevel = 0;

    void SuperOnAwake() override;
    void SuperOnStart() override;
    void InitScrollRect();
    void UpdateQuality();
    engine::RectTransform* InstantiateGroup(int groupIndex);
    engine::RectTransform* InstantiateWeaponItem(int modelIndex, int dataIndex);
    void UpdateWeaponItemInfo(int modelIndex, int dataIndex);
    void OnClickTips(CharacterItem* item);
    void OnClickClose();

    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    int Count() const { return static_cast<int>(lis_CharacterGainTemplate.size()); }
    engine::ListenerKey levelListener_{};
    bool listening_ = false;
};

}  // namespace grove

#pragma once
#include "engine/core/Object.h"
#include "game/ui/UITool.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace grove {

class BackpackItem;

// The backpack window: a snapshot, taken when it opens, of every material carried, in table
// order.
class BackpackPanel : public UITool {
  public:
    ENGINE_CLONEABLE(BackpackPanel)
    BackpackPanel() = default;
    BackpackPanel(const BackpackPanel& other);

    static constexpr const char* kPrefab = "UI/Prefabs/BackpackPanel";

    engine::Ref<engine::Button> btn_close;
    engine::Ref<engine::Transform> tran_List;
    engine::Ref<BackpackItem> backpackItem;  // the row template
    // Shown instead of rows when nothing is carried; may be absent.
    engine::Ref<engine::GameObject> go_Empty;

    void SuperOnAwake() override;
    void SuperOnStart() override;
    void OnClickClose();
    void RemapRefs(const engine::CloneMap& map) override;
};

}  // namespace grove

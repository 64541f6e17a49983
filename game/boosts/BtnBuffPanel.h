#pragma once
#include "game/base/CommonInheritTool.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace grove {

class BuffItem;

// The main-screen buff button: it opens the buff list and its badge counts the buffs that can be
// switched on for free. A tap anywhere but on a buff closes the list again. While open, the list
// is drawn on the windows layer, above the other panels.
class BtnBuffPanel : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(BtnBuffPanel)
    BtnBuffPanel() = default;

    static constexpr const char* kTick = "UpdateTime";

    engine::Ref<engine::GameObject> go_Panel, go_Tips;
    engine::Ref<BuffItem> buff_Giant, buff_DoubleSeeds, buff_RapidBushes;
    engine::Ref<engine::Text> tx_count;
    engine::Ref<engine::Button> btn_self;

    // Unlocked buffs that are neither active nor cooling.
    int ReadyCount() const;

    void OnClickSelf();
    void UpdateTime();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    bool IsBuffObject(const engine::GameObject* go) const;
    engine::Ref<engine::Transform> panelHome_;
};

}  // namespace grove

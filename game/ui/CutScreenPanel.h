#pragma once
#include "engine/core/Object.h"
#include "game/base/Delegates.h"
#include "game/ui/UITool.h"

namespace grove {

// A full-screen animated cut: the callbacks run at the moment the animation covers the screen
// (its clip event "DoCallback").
class CutScreenPanel : public UITool {
  public:
    ENGINE_CLONEABLE(CutScreenPanel)
    CutScreenPanel() = default;
    CutScreenPanel(const CutScreenPanel& other) : UITool(other) {}

    static inline engine::Ref<CutScreenPanel> Instance{};

    engine::Ref<engine::Animator> an;
    ED_Void ActionEvent;

    void SuperOnAwake() override;
    void CutScreen(std::function<void()> callback);
    void DoCallback();
    void RemapRefs(const engine::CloneMap& map) override;
};

}  // namespace grove

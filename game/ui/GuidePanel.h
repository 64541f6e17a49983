#pragma once
#include "engine/core/GameObject.h"
#include "game/base/CommonInheritTool.h"

namespace engine {
class Button;
}  // namespace engine

namespace grove {

// The tutorial pointer on an overlay above the interface: it shows a copy of the guided button
// that runs the very click list of the real one, and a finger on it; both follow the real button
// while it moves. The tap ends the guide and counts the next step of the Guide archive.
class GuidePanel : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(GuidePanel)
    GuidePanel() = default;
    GuidePanel(const GuidePanel& other) : CommonInheritTool(other), go_Finger(other.go_Finger) {}

    static inline engine::Ref<GuidePanel> Instance{};

    engine::Ref<engine::GameObject> go_Finger;
    engine::Ref<engine::Button> guide_model;
    engine::Ref<engine::Button> guide_btn;
    bool b_Guideing = false;

    void Init();
    // Ignored while a guide is showing.
    void StartGuide(engine::Button* btn);
    void CleanGuide();
    void Update() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    void Follow();
};

}  // namespace grove

#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "game/base/CommonInheritTool.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace grove {

// The tutorial pointer on an overlay above the interface: it shows a copy of the guided button
// that runs the very click list of the real one, and a finger on it; both follow the real button
// while it moves. The tap ends the guide and counts the next step of the Guide archive. Beside
// the finger a short text says what the step asks for.
class GuidePanel : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(GuidePanel)
    GuidePanel() = default;
    GuidePanel(const GuidePanel& other)
        : CommonInheritTool(other), go_Finger(other.go_Finger), go_Tip(other.go_Tip), tx_Tip(other.tx_Tip) {}

    static inline engine::Ref<GuidePanel> Instance{};

    // Canvas units between the guided button's edge and the tip.
    static constexpr float kTipGap = 90;

    engine::Ref<engine::GameObject> go_Finger;
    // The tip's box and its text; the box is kept on the screen, on the side of the button
    // that faces the middle.
    engine::Ref<engine::GameObject> go_Tip;
    engine::Ref<engine::Text> tx_Tip;
    engine::Ref<engine::Button> guide_model;
    engine::Ref<engine::Button> guide_btn;
    bool b_Guideing = false;

    void Init();
    // Ignored while a guide is showing.
    void StartGuide(engine::Button* btn);
    void CleanGuide();
    // The string-table key of a step's text: "@Guide_" and the Guide count the step starts at.
    static std::string TipKey(int step);
    void Update() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    void Follow();
    void ShowTip(int step);
};

}  // namespace grove

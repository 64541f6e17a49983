#pragma once
#include "game/base/CommonInheritTool.h"

namespace engine {
class CanvasGroup;
class VerticalLayoutGroup;
}  // namespace engine

namespace grove {

// The settings button of the main screen and the column of settings it unfolds ("Btn"): opening
// spreads the rows and fades them in, closing folds them and fades them out. While open, the
// column's window (its parent) is drawn on the windows layer, above the other panels.
class BtnSetting : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(BtnSetting)
    BtnSetting() = default;

    static constexpr float kOpenSpacing = 10.0f;
    static constexpr float kClosedSpacing = -75.0f;

    engine::Ref<engine::VerticalLayoutGroup> s_BtnGroup;
    engine::Ref<engine::CanvasGroup> s_CanvasGroup;
    bool b_IsOpen = false;

    void OnClickSetting();

    void Awake() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    // A folded column takes no touches: its rows stay where they are, only invisible.
    void SetTouchable(bool on);
    engine::GameObject* Window() const;
    engine::Ref<engine::Transform> windowHome_;
};

}  // namespace grove

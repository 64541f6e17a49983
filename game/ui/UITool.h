#pragma once
#include "engine/core/Object.h"
#include "game/core/CommonInheritTool.h"
#include "game/core/Delegates.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace grove {

// The base of every panel: it finds its canvas, its group and the blank overlay when created,
// and gives panels SuperOnAwake / SuperOnStart instead of the engine's hooks.
class UITool : public CommonInheritTool {
  public:
    // Fired once when the panel is destroyed by a close, then cleared.
    ED_Void ED_OnCloseSelf;

    void Awake() final;
    void Start() final;
    virtual void SuperOnAwake() {}
    virtual void SuperOnStart() {}

    // Local position (0, screen height x StartPos, 0).
    void SetStartPosition(int StartPos = 0);
    // Whether the panel takes touches.
    void SetTouchSwitch(bool isOpen);
    // Fires ED_OnCloseSelf (then clears it) and destroys the panel object.
    void DirectDestroy();

    engine::CanvasGroup* group() const { return mGroup.get(); }
    void RemapRefs(const engine::CloneMap& map) override;

  protected:
    UITool() = default;
    UITool(const UITool& other) = default;
    engine::Ref<engine::CanvasGroup> mGroup;
    engine::Ref<engine::RectTransform> mScaler;
    engine::Ref<engine::CanvasGroup> mCutScreen;
};

}  // namespace grove

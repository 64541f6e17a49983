#pragma once
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/EventData.h"
#include "game/base/Delegates.h"
#include "game/ui/UITool.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace grove {

// A touch surface panel: a press on its area (with nothing else under the finger) starts a
// touch, the finger's movement is reported every frame it moves, lifting the finger ends it.
// Points are screen pixels (y down, as the input reports them) and panel points in the panel's
// local space (y up).
class TouchController : public UITool, public engine::IPointerDownHandler {
  public:
    // The drag box as fractions of the half screen around the centre.
    float Max_Top = 1, Max_Down = 1, Max_Left = 1, Max_Right = 1;
    // Limits of the rotation offset.
    float AngleRange_Horizontal = 7;
    float AngleRange_Vertical = 7;
    bool b_CamareSmooth = false;
    float CamareSmoothFactor = 3;
    float f_sensitivity = 1;
    bool IsBeginPointerForCenter = false;
    bool IsFollowFinger = true;
    // Reports a drag every frame, even when the finger holds still.
    bool IsUpdateDrag = false;
    // Drag inside the clamped box (true) or as a rotation offset.
    bool b_PercentDrag = true;
    bool b_CanTouch = true;
    bool b_CanDrag = true;
    bool b_Down = false;

    glm::vec2 StartScreenPoint{0.0f};
    glm::vec2 OldScreenPoint{0.0f};
    glm::vec2 ScreenCenter{0.0f};
    glm::vec2 Angle{0.0f};
    glm::vec2 touch_offects{0.0f};
    glm::vec2 RotationOffset{0.0f};
    glm::vec3 OldMousePosition{0.0f};

    engine::Ref<engine::Canvas> TheCanvas;
    engine::Ref<engine::RectTransform> rectTransform;
    // The drag box in screen pixels; top is the smaller y, since y runs down.
    float offect_top = 0, offect_down = 0, offect_left = 0, offect_right = 0;

    // (screen point, panel point)
    ED_Void_V1_V2 ED_OnTouchDown;
    ED_Void_V1_V2 ED_OnTouchUp;
    // (angle, screen point, panel point)
    ED_Void_V1_V2_V3 ED_OnTouchMove;
    ED_Void_V1_V2_V3 ED_OnTouchRotation;

    virtual void ResetTouch();
    virtual void UpdateTouch();
    void OnPointerDown(engine::PointerEventData& data) override;
    virtual void OnTouchDown(glm::vec2 screen, glm::vec2 uiPos);
    virtual void OnTouchUp(glm::vec2 screen, glm::vec2 uiPos);
    virtual void OnTouchMove(glm::vec2 angle, glm::vec2 screen, glm::vec2 uiPos);
    virtual void OnTouchRotation(glm::vec2 position, glm::vec2 screen, glm::vec2 uiPos);

    void OnPointerUp(glm::vec2 t);
    void OnDrag(glm::vec2 t, float jump_vertical, float jump_horizontal);
    // A screen point in the rectangle's local space.
    glm::vec2 PositionConvert(const engine::RectTransform* rectTran, glm::vec2 pos);

    void SuperOnAwake() override;
    void Update() override;
    void RemapRefs(const engine::CloneMap& map) override;

  protected:
    TouchController() = default;
    TouchController(const TouchController& other) = default;
};

}  // namespace grove

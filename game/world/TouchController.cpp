/*
 * Turns presses and finger movement on a panel into down, move and up events. A press sets b_Down;
 * from then on Update polls the pointer and passes it to OnDrag, or to OnPointerUp once the button
 * is gone. OnDrag moves StartScreenPoint, the drag point that all three events report, by the
 * finger's travel since OldScreenPoint. The virtual OnTouch methods are the last step, and by
 * default they only invoke the bound delegates.
 */
#include "game/world/TouchController.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace grove {

void TouchController::SuperOnAwake() {
    if (engine::GameObject* canvas = engine::SceneManager::Find("Canvas"))
        TheCanvas = canvas->GetComponent<engine::Canvas>();
    rectTransform = gameObject()->transformAs<engine::RectTransform>();
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    ScreenCenter = StartScreenPoint = {w / 2, h / 2};
    // The box is worked out once, from the screen size at this moment. With a height of 1000 and
    // Max_Top 0.5, the top edge is 500 - 250 = 250.
    offect_top = h / 2 - Max_Top * h * 0.5f;
    offect_down = h / 2 + Max_Down * h * 0.5f;
    offect_left = w / 2 - Max_Left * w * 0.5f;
    offect_right = w / 2 + Max_Right * w * 0.5f;
}

// Drops a running touch silently: no up event is sent.
void TouchController::ResetTouch() {
    b_Down = false;
    StartScreenPoint = ScreenCenter;
    RotationOffset = {0, 0};
}

void TouchController::OnPointerDown(engine::PointerEventData& data) {
    if (!b_CanTouch) return;
    // Only a press on the bare panel: a button above it (or anything below) keeps its touch.
    if (engine::EventSystem::RaycastAll(data.position).size() != 1) return;
    b_Down = true;
    glm::vec2 p = data.position;
    // With this flag the drag point starts at the screen centre wherever the finger lands, and the
    // rotation starts at zero.
    if (IsBeginPointerForCenter) {
        StartScreenPoint = ScreenCenter;
        OldScreenPoint = p;
        RotationOffset = {0, 0};
    } else {
        // Without IsFollowFinger the drag point stays where the last drag or reset left it.
        // RotationOffset also carries over from the previous touch in this branch.
        if (IsFollowFinger) StartScreenPoint = p;
        OldScreenPoint = p;
    }
    OldMousePosition = {p, 0};
    OnTouchDown(StartScreenPoint, PositionConvert(rectTransform.get(), StartScreenPoint));
}

void TouchController::Update() {
    UpdateTouch();
}

void TouchController::UpdateTouch() {
    // If b_CanTouch is switched off during a touch, b_Down stays set. Once it is on again, the
    // next update either resumes the drag or ends the touch.
    if (!b_CanTouch || !b_Down) return;
    glm::vec2 p = engine::Input::mousePosition();
    // A finger that went away without a release (focus lost) ends the touch as well.
    if (engine::Input::GetMouseButtonUp() || !engine::Input::GetMouseButton()) {
        OnPointerUp(p);
        return;
    }
    if (!IsUpdateDrag) {
        glm::vec3 now{p, 0};
        glm::vec3 moved = now - OldMousePosition;
        // Compares squared lengths, so a finger that holds still sends no move event.
        if (glm::dot(moved, moved) < 1e-10f) return;
        OldMousePosition = now;
    }
    OnDrag(p, 0, 0);
}

void TouchController::OnPointerUp(glm::vec2) {
    if (!b_CanTouch) return;
    b_Down = false;
    OnTouchUp(StartScreenPoint, PositionConvert(rectTransform.get(), StartScreenPoint));
}

void TouchController::OnDrag(glm::vec2 t, float jump_vertical, float jump_horizontal) {
    if (!b_CanTouch) return;
    if (!b_CanDrag) {
        // Keeps up with the finger while dragging is off, so that switching it on does not cause a
        // jump by the whole distance travelled meanwhile.
        OldScreenPoint = t;
        return;
    }
    glm::vec2 delta = t - OldScreenPoint;
    glm::vec2 c = delta * f_sensitivity;
    touch_offects = c;
    if (b_CamareSmooth) {
        // With the default factor 3, f is 0.06: each call applies 6 percent of the outstanding
        // travel. OldScreenPoint advances by the same share, so the other 94 percent is still in
        // the next delta.
        float f = std::clamp(CamareSmoothFactor * 0.02f, 0.0f, 1.0f);
        StartScreenPoint += c * f;
        OldScreenPoint += delta * f;
    } else {
        StartScreenPoint += c;
        OldScreenPoint = t;
    }
    glm::vec2 angle;
    if (b_PercentDrag) {
        StartScreenPoint += glm::vec2(jump_horizontal, jump_vertical);
        StartScreenPoint.x = std::clamp(StartScreenPoint.x, offect_left, offect_right);
        StartScreenPoint.y = std::clamp(StartScreenPoint.y, offect_top, offect_down);
        // The drag point's offset from the centre as a fraction of the box (y down, so
        // screen-up reads negative).
        float halfW = std::max((offect_right - offect_left) * 0.5f, 1e-6f);
        float halfH = std::max((offect_down - offect_top) * 0.5f, 1e-6f);
        // On a screen 1920 wide with Max_Left and Max_Right at 1, a drag point at x = 1440 gives
        // (1440 - 960) / 960 = 0.5.
        Angle = {(StartScreenPoint.x - ScreenCenter.x) / halfW,
                 (StartScreenPoint.y - ScreenCenter.y) / halfH};
        angle = Angle;
    } else {
        // The offset accumulates over calls and is clamped after each one, so turning back takes
        // effect at once instead of first working off an overshoot.
        RotationOffset.x =
            std::clamp(c.x + RotationOffset.x + jump_horizontal, -AngleRange_Vertical, AngleRange_Vertical);
        RotationOffset.y =
            std::clamp(c.y + RotationOffset.y + jump_vertical, -AngleRange_Horizontal, AngleRange_Horizontal);
        angle = RotationOffset;
    }
    OnTouchMove(angle, StartScreenPoint, PositionConvert(rectTransform.get(), StartScreenPoint));
}

glm::vec2 TouchController::PositionConvert(const engine::RectTransform* rectTran, glm::vec2 pos) {
    if (!TheCanvas)
        if (engine::GameObject* canvas = engine::SceneManager::Find("Canvas"))
            TheCanvas = canvas->GetComponent<engine::Canvas>();
    // Stays (0, 0) when there is no rectangle to convert into.
    glm::vec2 local{0.0f};
    if (rectTran) engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rectTran, pos, local);
    return local;
}

void TouchController::OnTouchDown(glm::vec2 screen, glm::vec2 uiPos) {
    if (ED_OnTouchDown) ED_OnTouchDown.Invoke(screen, uiPos);
}
void TouchController::OnTouchUp(glm::vec2 screen, glm::vec2 uiPos) {
    if (ED_OnTouchUp) ED_OnTouchUp.Invoke(screen, uiPos);
}
void TouchController::OnTouchMove(glm::vec2 angle, glm::vec2 screen, glm::vec2 uiPos) {
    if (ED_OnTouchMove) ED_OnTouchMove.Invoke(angle, screen, uiPos);
}
void TouchController::OnTouchRotation(glm::vec2 position, glm::vec2 screen, glm::vec2 uiPos) {
    if (ED_OnTouchRotation) ED_OnTouchRotation.Invoke(position, screen, uiPos);
}

void TouchController::RemapRefs(const engine::CloneMap& map) {
    UITool::RemapRefs(map);
    map.Remap(TheCanvas);
    map.Remap(rectTransform);
}

}  // namespace grove

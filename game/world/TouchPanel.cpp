#include "game/world/TouchPanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/save/Archives.h"

namespace grove {

void TouchPanel::Fade(float from, float to) {
    engine::CanvasGroup* group = Group_Sight.get();
    if (!group) return;
    engine::Tweens::Kill(group);
    group->alpha = from;
    engine::Tweens::Fade(group, to, kFadeSeconds).SetUpdate(true);
}

void TouchPanel::OnTouchDown(glm::vec2 screen, glm::vec2 uiPos) {
    TouchController::OnTouchDown(screen, uiPos);
    for (engine::RectTransform* rect : {rect_bg.get(), rect_drag.get()})
        if (rect) rect->SetLocalPosition({uiPos, 0});
    Fade(0, 1);
}

void TouchPanel::OnTouchMove(glm::vec2 angle, glm::vec2 screen, glm::vec2 uiPos) {
    // Listeners see the knob where the previous move left it.
    TouchController::OnTouchMove(angle, screen, uiPos);
    engine::RectTransform* bg = rect_bg.get();
    engine::RectTransform* drag = rect_drag.get();
    if (!bg || !drag) return;
    glm::vec2 base(bg->localPosition());
    glm::vec2 offset = uiPos - base;
    float distance = glm::length(offset);
    if (distance > f_MaxDistance) offset *= f_MaxDistance / distance;
    drag->SetLocalPosition({base + offset, 0});
}

void TouchPanel::OnTouchUp(glm::vec2 screen, glm::vec2 uiPos) {
    TouchController::OnTouchUp(screen, uiPos);
    Fade(0, 0);
}

void TouchPanel::Update() {
    TouchController::Update();
    if (b_Guide)
        if (engine::GameObject* guide = go_Guide.get(); guide && guide->activeSelf() == b_Down)
            guide->SetActive(!b_Down);
}

void TouchPanel::SuperOnStart() {
    if (Archives::GetArchiveCount(ArchivesType::Guide, 0) != 0) {
        if (engine::GameObject* guide = go_Guide.get()) guide->SetActive(false);
        return;
    }
    b_Guide = true;
    guideListener_ = Archives::AddCallback(ArchivesType::Guide, Listener(this, &TouchPanel::OnGuideChanged));
    listening_ = true;
}

void TouchPanel::OnGuideChanged() {
    if (Archives::GetArchiveCount(ArchivesType::Guide, 0) <= 0) return;
    b_Guide = false;
    if (engine::GameObject* guide = go_Guide.get()) guide->SetActive(false);
    StopListening();
}

void TouchPanel::StopListening() {
    if (listening_) Archives::RemoveCallback(ArchivesType::Guide, guideListener_);
    listening_ = false;
}

void TouchPanel::OnDestroy() {
    StopListening();
}

void TouchPanel::RemapRefs(const engine::CloneMap& map) {
    TouchController::RemapRefs(map);
    map.Remap(Group_Sight);
    map.Remap(rect_PlayerPos);
    map.Remap(rect_bg);
    map.Remap(rect_drag);
    map.Remap(go_Guide);
}

}  // namespace grove

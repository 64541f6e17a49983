/*
 * Turns the target's world position into a viewport point and then into a position on the canvas.
 * SuperOnAwake finds the canvas and reads its size; FixedUpdate reads the size again before
 * Follow, so a resized canvas is picked up.
 */
#include "game/ui/UGUI2DHUD.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"

namespace grove {

void UGUI2DHUD::SuperOnAwake() {
    Rect_HUDUI = gameObject()->transformAs<engine::RectTransform>();
    if (engine::GameObject* canvas = engine::SceneManager::Find("Canvas"))
        sCanvas = canvas->transformAs<engine::RectTransform>();
    ReadCanvasSize();
}

void UGUI2DHUD::ReadCanvasSize() {
    if (engine::RectTransform* canvas = sCanvas.get()) CanvasSizeDelta = canvas->rect().size();
}

void UGUI2DHUD::Follow() {
    engine::Transform* target = Tager.get();
    engine::RectTransform* rect = Rect_HUDUI.get();
    engine::Camera* camera = engine::Camera::main();
    if (!target || !rect || !camera) return;
    glm::vec3 viewport = camera->WorldToViewportPoint(target->position());
    // Viewport (0.5, 0.25) on a 1920 by 1080 canvas gives (960, 270).
    HUDPos = {viewport.x * CanvasSizeDelta.x, viewport.y * CanvasSizeDelta.y};
    rect->SetAnchoredPosition(HUDPos);
}

void UGUI2DHUD::FixedUpdate() {
    ReadCanvasSize();
    engine::Transform* target = Tager.get();
    if (!target || !Rect_HUDUI) return;
    if (target->gameObject()->activeInHierarchy()) {
        Follow();
        return;
    }
    // Only the children are switched off. This object stays as it is, because FixedUpdate has to
    // keep running to watch the target.
    for (engine::Transform* child : transform()->children()) child->gameObject()->SetActive(false);
}

void UGUI2DHUD::RemapRefs(const engine::CloneMap& map) {
    UITool::RemapRefs(map);
    map.Remap(Tager);
    map.Remap(Rect_HUDUI);
    map.Remap(sCanvas);
}

}  // namespace grove

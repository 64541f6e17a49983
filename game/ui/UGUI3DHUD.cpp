/*
 * Copies the target's position and the main camera's rotation onto this object's transform.
 */
#include "game/ui/UGUI3DHUD.h"

#include "engine/render/Camera.h"

namespace grove {

void UGUI3DHUD::Follow() {
    engine::Transform* target = Tager.get();
    if (!target) return;
    transform()->SetPosition(target->position());
    // Taking the camera's rotation, not aiming at its position, keeps the marker parallel to the
    // view.
    if (engine::Camera* camera = engine::Camera::main())
        transform()->SetRotation(camera->transform()->rotation());
}

void UGUI3DHUD::RemapRefs(const engine::CloneMap& map) {
    UITool::RemapRefs(map);
    map.Remap(Tager);
}

}  // namespace grove

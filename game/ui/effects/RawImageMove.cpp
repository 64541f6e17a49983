/*
 * Each frame works out how often the texture repeats across the rectangle, then shifts the texture
 * offset and writes both to the image. Update must compute the tiling before Move, because Move is
 * where it reaches uvRect, and that happens just while NeedMoveUV is on.
 */
#include "game/ui/effects/RawImageMove.h"

#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace grove {

engine::RawImage* RawImageMove::image() const {
    return gameObject()->GetComponent<engine::RawImage>();
}

engine::RectTransform* RawImageMove::rect() const {
    return gameObject()->transformAs<engine::RectTransform>();
}

void RawImageMove::UpdateTiling(bool first) {
    engine::RectTransform* r = rect();
    if (!r) return;
    engine::RawImage* raw = image();
    // One repeat per texture size: a 512-wide rectangle with a 128-wide texture gives 4. Without a
    // usable texture the previous tiling stays, which also avoids dividing by zero.
    if (NeedSelfAdaption) {
        if (!raw || !raw->texture || raw->texture->width() <= 0 || raw->texture->height() <= 0) return;
        width = r->rect().width / static_cast<float>(raw->texture->width());
        heigth = r->rect().height / static_cast<float>(raw->texture->height());
        return;
    }
    // A width of 800 gives 100 on the first pass, and a sizeDelta of 800 gives 80 afterwards.
    width = first ? r->rect().width * 0.125f : r->sizeDelta().x / 10.0f;
    heigth = 1.0f;
}

void RawImageMove::Start() {
    UpdateTiling(true);
}

void RawImageMove::Update() {
    UpdateTiling(false);
    Move(engine::Time::deltaTime());
}

void RawImageMove::Move(float deltaTime) {
    engine::RawImage* raw = image();
    if (!NeedMoveUV || !raw) return;
    glm::vec4 uv = raw->uvRect;
    raw->uvRect = {uv.x - deltaTime * VerticalSpeed, uv.y - deltaTime * HorizontalSpeed, width, heigth};
}

}  // namespace grove

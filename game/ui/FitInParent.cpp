/*
 * Works from unscaled sizes, so its own result does not feed back: a width of 800 in a parent of
 * 680 with margin 40 leaves 600 and gives 0.75. Empty rectangles keep their scale.
 */
#include "game/ui/FitInParent.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace grove {

void FitInParent::Fit() {
    auto* self = gameObject()->transformAs<engine::RectTransform>();
    auto* parent = self && self->parent() ? dynamic_cast<engine::RectTransform*>(self->parent()) : nullptr;
    if (!parent) return;
    glm::vec2 room = parent->rect().size() - glm::vec2(2 * margin);
    glm::vec2 size = self->rect().size();
    if (size.x <= 0 || size.y <= 0 || room.x <= 0 || room.y <= 0) return;
    float scale = std::min({1.0f, room.x / size.x, room.y / size.y});
    if (self->localScale().x != scale) self->SetLocalScale(glm::vec3(scale, scale, 1));
}

}  // namespace grove

/*
 * Sets one uniform scale in each late update, from the sizes of the rectangle and its parent.
 */
#include "game/ui/ScaleToFit.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace grove {

void ScaleToFit::LateUpdate() {
    auto* self = dynamic_cast<engine::RectTransform*>(transform());
    auto* parent = self ? dynamic_cast<engine::RectTransform*>(self->parent()) : nullptr;
    if (!parent) return;
    engine::Rect own = self->rect();
    engine::Rect room = parent->rect();
    if (own.width <= 0 || own.height <= 0) return;
    // At margin 0.96 a window 1200 high in a parent 1000 high gets 0.8, unless the width asks for
    // less.
    float scale = std::min({1.0f, margin * room.width / own.width, margin * room.height / own.height});
    self->SetLocalScale({scale, scale, 1.0f});
}

}  // namespace grove

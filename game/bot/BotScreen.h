#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasRenderer.h"

namespace grove {

// Where the bot puts its finger for an object: its pivot on the screen (window pixels, y down).
inline glm::vec2 ScreenOf(const engine::Transform& t) {
    return engine::CanvasRenderer::ToScreen(t.position());
}
inline glm::vec2 ScreenOf(const engine::Component& c) {
    return ScreenOf(*c.transform());
}

}  // namespace grove

#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/render/Color.h"

namespace engine {
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace grove::testing {

// A centred rectangle at `pos` (canvas units from the parent's centre) of `size`.
engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, glm::vec2 pos,
                                glm::vec2 size);
// The same rectangle with an image of `color`.
engine::Image* MakeImage(const std::string& name, engine::Transform* parent, glm::vec2 pos, glm::vec2 size,
                         engine::Color color = engine::Color::White());

}  // namespace grove::testing

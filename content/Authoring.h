#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Canvas;
class Image;
class Text;
}  // namespace engine

namespace grove::content {

// Small helpers for building interface objects the way an editor would lay them out.
engine::GameObject* MakeRect(const std::string& name, engine::Transform* parent);
// Anchors to all four edges of the parent with no inset.
engine::RectTransform* Stretch(engine::GameObject* go);
engine::Canvas* MakeCanvas(engine::GameObject* go, int sortingOrder);
engine::Image* MakeImage(engine::GameObject* go, engine::Color color, bool raycastTarget = false);
engine::Text* MakeText(engine::GameObject* go, const std::string& text, int fontSize, engine::Color color);

}  // namespace grove::content

#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/render/TextTypes.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Button;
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
// A one-line text that may overflow its box sideways, as labels and counters are.
engine::Text* MakeLabel(engine::GameObject* go, const std::string& text, int fontSize, engine::Color color,
                        engine::TextAnchor align, bool bold = false);
// A rectangle anchored at one point of its parent, placed `position` from it.
engine::GameObject* MakeBox(const std::string& name, engine::Transform* parent, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f});
// A button on `go` that tints `target`, which then takes touches.
engine::Button* AddButton(engine::GameObject* go, engine::Image* target);

}  // namespace grove::content

#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Canvas;
class ParticleSystem;
class Image;
struct Sprite;
}  // namespace engine

namespace grove::content {

// Small helpers for building interface objects the way an editor would lay them out.

// The colours of the interface panels: ink on cream, gold for rewards.
inline constexpr engine::Color kInk = engine::Color::FromBytes(74, 52, 36);
inline constexpr engine::Color kCream = engine::Color::FromBytes(255, 248, 230);
inline constexpr engine::Color kGold = engine::Color::FromBytes(255, 200, 60);

// The transform of an interface prefab's root (the factory `Resources::RegisterPrefab` takes).
std::unique_ptr<engine::Transform> Rect();
engine::GameObject* MakeRect(const std::string& name, engine::Transform* parent);
// Anchors to all four edges of the parent with no inset.
engine::RectTransform* Stretch(engine::GameObject* go);
// Anchors `go` to one point of its parent: its pivot sits `position` away from that point.
engine::RectTransform* Place(engine::GameObject* go, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
                             glm::vec2 size);
// A new rectangle placed at one point of its parent.
engine::GameObject* Box(const std::string& name, engine::Transform* parent, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f});
engine::Canvas* MakeCanvas(engine::GameObject* go, int sortingOrder);
engine::Image* MakeImage(engine::GameObject* go, engine::Color color, bool raycastTarget = false);
// An image of `sprite`, nine-sliced when `sliced`.
engine::Image* MakeSpriteImage(engine::GameObject* go, std::shared_ptr<engine::Sprite> sprite,
                               engine::Color color = engine::Color::White(), bool sliced = false);
// A sprite of the game atlas (buttons, panels) or of the icon atlas (materials, items).
std::shared_ptr<engine::Sprite> GameSprite(const std::string& name);
std::shared_ptr<engine::Sprite> IconSprite(const std::string& name);
// A burst of `sprite` particles flying out of a point of `parent` on the canvas, played by
// code (not on awake, not looping); the caller says how it emits.
engine::ParticleSystem* CanvasBurst(const std::string& name, engine::Transform* parent,
                                    std::shared_ptr<engine::Sprite> sprite, float duration,
                                    glm::vec2 lifetime, glm::vec2 size);
// A button over `target`, which takes the touches.
engine::Button* MakeButton(engine::GameObject* go, engine::Image* target);
engine::Text* MakeText(engine::GameObject* go, const std::string& text, int fontSize, engine::Color color);
// A one-line label that runs past its box rather than wrap.
engine::Text* Label(engine::GameObject* go, const std::string& text, int size, engine::Color color,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter, bool bold = false);
// A label that shrinks (to half its size at most) to fit its box; bold and centred unless told.
engine::Text* FitLabel(engine::GameObject* go, const std::string& text, int size, engine::Color color,
                       engine::TextAnchor align = engine::TextAnchor::MiddleCenter, bool bold = true);

}  // namespace grove::content

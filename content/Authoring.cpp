/*
 * Builds interface objects in code: a game object with a RectTransform is made and placed by its
 * anchors, then gets its canvas, image, button, text or particle components. The larger helpers
 * are chains of the smaller ones, so a default changed in MakeImage or MakeText reaches the sprite
 * images and labels too. No state is kept between calls; each helper returns the part it made or
 * set up, so that the caller can adjust it further.
 */
#include "content/Authoring.h"

#include "engine/fx/ParticleSystem.h"
#include "game/ui/UGUIAtlas.h"
#include "game/ui/effects/ParticleImage.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace grove::content {

std::unique_ptr<engine::Transform> Rect() {
    return std::make_unique<engine::RectTransform>();
}

engine::GameObject* MakeRect(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
}

engine::RectTransform* Stretch(engine::GameObject* go) {
    // The object must have been made with a RectTransform, as MakeRect does.
    auto* rt = go->transformAs<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    return rt;
}

engine::RectTransform* Place(engine::GameObject* go, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
                             glm::vec2 size) {
    auto* rt = go->transformAs<engine::RectTransform>();
    // With both anchors on the same point, the size delta is the rectangle's full size and not a
    // difference from the parent's: {10, 10} stays 10 by 10 however large the parent is.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

engine::GameObject* Box(const std::string& name, engine::Transform* parent, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size, glm::vec2 pivot) {
    engine::GameObject* go = MakeRect(name, parent);
    Place(go, anchor, pivot, position, size);
    return go;
}

engine::Canvas* MakeCanvas(engine::GameObject* go, int sortingOrder) {
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    // The whole 1080x1920 reference stays on screen: the width is matched on windows narrower
    // than the reference (phones), the height on wider ones (landscape desktop windows).
    canvas->screenMatchMode = engine::ScreenMatchMode::Expand;
    return canvas;
}

engine::Image* MakeImage(engine::GameObject* go, engine::Color color, bool raycastTarget) {
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    // Off unless asked for, so that decoration does not catch touches meant for what lies beneath
    // it.
    image->raycastTarget = raycastTarget;
    return image;
}

engine::Image* MakeSpriteImage(engine::GameObject* go, std::shared_ptr<engine::Sprite> sprite,
                               engine::Color color, bool sliced) {
    engine::Image* image = MakeImage(go, color);
    image->SetSprite(std::move(sprite));
    if (sliced) image->type = engine::Image::Type::Sliced;
    return image;
}

engine::Button* MakeButton(engine::GameObject* go, engine::Image* target) {
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = target;
    // MakeImage leaves this off by default, and without it the button would get no touches. The
    // target may sit on another object than the button, but must not be null.
    target->raycastTarget = true;
    return button;
}

engine::Text* MakeText(engine::GameObject* go, const std::string& text, int fontSize, engine::Color color) {
    auto* t = go->AddComponent<engine::Text>(text);
    t->fontSize = fontSize;
    t->color = color;
    // Keeps a caption from taking the touches of the button it lies on.
    t->raycastTarget = false;
    return t;
}

engine::Text* Label(engine::GameObject* go, const std::string& text, int size, engine::Color color,
                    engine::TextAnchor align, bool bold) {
    engine::Text* t = MakeText(go, text, size, color);
    t->alignment = align;
    t->bold = bold;
    t->horizontalOverflow = engine::Text::HorizontalWrap::Overflow;
    return t;
}

engine::Text* FitLabel(engine::GameObject* go, const std::string& text, int size, engine::Color color,
                       engine::TextAnchor align, bool bold) {
    engine::Text* t = MakeText(go, text, size, color);
    t->alignment = align;
    t->bold = bold;
    t->resizeTextForBestFit = true;
    // Integer division rounds an odd size down: 25 may shrink to 12.
    t->resizeTextMinSize = size / 2;
    t->resizeTextMaxSize = size;
    return t;
}

std::shared_ptr<engine::Sprite> GameSprite(const std::string& name) {
    return UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Game, name);
}

std::shared_ptr<engine::Sprite> IconSprite(const std::string& name) {
    return UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Icon, name);
}

engine::ParticleSystem* CanvasBurst(const std::string& name, engine::Transform* parent,
                                    std::shared_ptr<engine::Sprite> sprite, float duration,
                                    glm::vec2 lifetime, glm::vec2 size) {
    engine::GameObject* emitter = Box(name, parent, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* system = emitter->AddComponent<engine::ParticleSystem>();
    // Neither starting by itself nor looping, the burst waits for the caller to play it, and each
    // play lasts `duration` seconds.
    system->main.playOnAwake = false;
    system->main.loop = false;
    system->main.duration = duration;
    system->main.startLifetime = lifetime;
    system->main.startSpeed = {200.0f, 420.0f};
    system->main.startSize = size;
    system->main.simulationSpace = engine::ParticleSimulationSpace::Local;
    system->shape.shape = engine::ParticleShape::Circle;
    // Particles start within this radius, whatever the emitter's own 10 by 10 box, which only
    // gives it a place on the canvas.
    system->shape.radius = 30.0f;
    // The sprite goes to the ParticleImage beside the system, not to the system itself.
    emitter->AddComponent<ParticleImage>()->SetSprite(std::move(sprite));
    return system;
}

}  // namespace grove::content

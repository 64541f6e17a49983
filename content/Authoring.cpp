#include "content/Authoring.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace grove::content {

engine::GameObject* MakeRect(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
}

engine::RectTransform* Stretch(engine::GameObject* go) {
    auto* rt = go->transformAs<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    return rt;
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
    image->raycastTarget = raycastTarget;
    return image;
}

engine::Text* MakeText(engine::GameObject* go, const std::string& text, int fontSize, engine::Color color) {
    auto* t = go->AddComponent<engine::Text>(text);
    t->fontSize = fontSize;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

}  // namespace grove::content

/*
 * Builds bare UI nodes for tests; the image builder goes through the rectangle builder, so both
 * place and size a node the same way.
 */
#include "CanvasParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace grove::testing {

engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, glm::vec2 pos,
                                glm::vec2 size) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    // The object was created with a RectTransform as its transform, so this cast has one to find.
    auto* rt = go->transformAs<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

engine::Image* MakeImage(const std::string& name, engine::Transform* parent, glm::vec2 pos, glm::vec2 size,
                         engine::Color color) {
    auto* image = MakeRect(name, parent, pos, size)->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

}  // namespace grove::testing

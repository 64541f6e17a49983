/*
 * Builds sprites over shared textures and converts their pixel rectangles to texture coordinates.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, PixelRect rect, std::string name,
                                       glm::vec2 pivot, glm::vec4 border) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->border = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, std::string name) {
    if (!texture) return nullptr;
    // Read the size here, before the pointer is moved into Create.
    PixelRect r{0, 0, texture->width(), texture->height()};
    return Create(std::move(texture), r, std::move(name));
}

glm::vec4 Sprite::uv() const {
    if (!texture) return {0, 0, 1, 1};
    float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // A 64-pixel-wide rect at x = 64 in a 256-pixel-wide texture gives u from 0.25 to 0.5.
    return {rect.x / w, rect.y / h, (rect.x + rect.w) / w, (rect.y + rect.h) / h};
}

}  // namespace engine

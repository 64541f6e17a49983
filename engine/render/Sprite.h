#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/PixelRect.h"

namespace engine {

class Texture;

// A region of a texture (usually a cell of an atlas), with a pivot and an optional 9-slice
// border; `border` is left, bottom, right, top in texture pixels.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    PixelRect rect;
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec4 border{0.0f};
    float pixelsPerUnit = 100.0f;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, PixelRect rect,
                                          std::string name = {}, glm::vec2 pivot = {0.5f, 0.5f},
                                          glm::vec4 border = glm::vec4(0.0f));
    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture, std::string name = {});

    glm::vec2 size() const { return {static_cast<float>(rect.w), static_cast<float>(rect.h)}; }
    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    // Texture coordinates of the rect's corners: (u0, v0) top-left, (u1, v1) bottom-right.
    glm::vec4 uv() const;
};

}  // namespace engine

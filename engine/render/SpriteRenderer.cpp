#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/render/WorldPass.h"

namespace engine {
namespace {

bool InMask(const CameraView& view, const GameObject* go) {
    return (view.cullingMask >> go->layer()) & 1;
}

// Two triangles of a quad given in camera space: top-left, top-right, bottom-right, bottom-left.
void AddQuad(WorldPass& pass, const glm::vec3 c[4], glm::vec4 uv, Color color, int order, float depth,
             Texture* texture) {
    WorldVertex v[4] = {{c[0], color, {uv.x, uv.y}},
                        {c[1], color, {uv.z, uv.y}},
                        {c[2], color, {uv.z, uv.w}},
                        {c[3], color, {uv.x, uv.w}}};
    pass.Add(v[0], v[1], v[2], order, depth, texture, true);
    pass.Add(v[0], v[2], v[3], order, depth, texture, true);
}

const std::shared_ptr<Texture>& DecalTexture(GroundDecal::Shape shape, float thickness) {
    static std::map<int, std::shared_ptr<Texture>> cache;
    constexpr int kSize = 128;
    int key = shape == GroundDecal::Shape::Blob
                  ? -1
                  : std::clamp(static_cast<int>(std::lround(thickness * 32)), 1, 32);
    auto& tex = cache[key];
    if (!tex) {
        tex = Texture::Blank(kSize, kSize, key < 0 ? "decal-blob" : "decal-ring");
        Painter p(*tex);
        float r = kSize * 0.5f;
        if (key < 0)
            p.SoftCircle(r, r, r, Color::White(), 0.35f);
        else
            p.Ring(r, r, r - 1, std::max(1.5f, (r - 1) * key / 32.0f), Color::White());
    }
    return tex;
}

}  // namespace

void SpriteRenderer::Draw(WorldPass& pass) {
    if (!sprite_ || !sprite_->texture || !InMask(pass.view(), gameObject())) return;
    const CameraView& view = pass.view();
    glm::vec2 sz =
        size.x > 0 && size.y > 0 ? size : sprite_->size() / std::max(1e-3f, sprite_->pixelsPerUnit);
    glm::vec3 scale = transform()->lossyScale();
    float w = sz.x * scale.x, h = sz.y * scale.y;
    glm::vec3 worldPos = transform()->position();
    glm::vec3 centre(view.view * glm::vec4(worldPos, 1.0f));
    if (!view.SphereVisible(centre, std::max(std::abs(w), std::abs(h)))) return;
    float x0 = -sprite_->pivot.x * w, x1 = x0 + w, y0 = -sprite_->pivot.y * h, y1 = y0 + h;
    const glm::vec2 local[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    glm::vec3 corners[4];
    if (billboard == Billboard::FaceCamera) {
        for (int i = 0; i < 4; ++i) corners[i] = centre + glm::vec3(local[i], 0.0f);
    } else {
        glm::vec3 right, up;
        if (billboard == Billboard::Upright) {
            // The camera's right axis in world space, laid flat.
            glm::vec3 camRight(view.viewRotation[0][0], view.viewRotation[1][0], view.viewRotation[2][0]);
            camRight.y = 0;
            right = glm::length(camRight) > 1e-5f ? glm::normalize(camRight) : glm::vec3(1, 0, 0);
            up = {0, 1, 0};
        } else {
            right = transform()->right();
            up = transform()->up();
        }
        for (int i = 0; i < 4; ++i)
            corners[i] =
                glm::vec3(view.view * glm::vec4(worldPos + right * local[i].x + up * local[i].y, 1.0f));
    }
    glm::vec4 uv = sprite_->uv();
    if (flipX) std::swap(uv.x, uv.z);
    if (flipY) std::swap(uv.y, uv.w);
    AddQuad(pass, corners, uv, color, sortingOrder(), centre.z, sprite_->texture.get());
}

void GroundDecal::Draw(WorldPass& pass) {
    if (radius <= 0 || color.a <= 0 || !InMask(pass.view(), gameObject())) return;
    const CameraView& view = pass.view();
    glm::vec3 p = transform()->position();
    float r = radius * std::abs(transform()->lossyScale().x);
    glm::vec3 centre(view.view * glm::vec4(p.x, groundHeight, p.z, 1.0f));
    if (!view.SphereVisible(centre, r * 1.5f)) return;
    const glm::vec3 world[4] = {{p.x - r, groundHeight, p.z + r},
                                {p.x + r, groundHeight, p.z + r},
                                {p.x + r, groundHeight, p.z - r},
                                {p.x - r, groundHeight, p.z - r}};
    glm::vec3 cam[4];
    for (int i = 0; i < 4; ++i) cam[i] = glm::vec3(view.view * glm::vec4(world[i], 1.0f));
    AddQuad(pass, cam, {0, 0, 1, 1}, color, sortingOrder(), centre.z, DecalTexture(shape, thickness).get());
}

}  // namespace engine

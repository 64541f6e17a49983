/*
 * Turns sprites and ground decals into geometry for a WorldPass. Both Draw methods first drop
 * objects outside the camera's layer mask or view; a sprite then becomes two triangles with
 * camera-space corners, while a decal is projected to a pixel box and added as a screen rectangle.
 * Decal textures come from one static cache shared by all decals, which is trimmed as it is used.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Painter.h"
#include "engine/render/detail/WorldPass.h"

namespace engine {
namespace {

// The layer is a bit index: layer 3 is drawn when the mask has bit 3 (value 8) set.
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

// Decals are drawn from textures of their exact on-screen size and colour: the software
// renderer copies those several times faster than it scales and tints. Sizes go in 2-pixel steps
// and textures unused for a few seconds are dropped.
struct DecalEntry {
    std::shared_ptr<Texture> texture;
    int lastFrame = 0;
};

Texture* DecalTexture(GroundDecal::Shape shape, float thickness, int w, int h, Color color) {
    static std::unordered_map<uint64_t, DecalEntry> cache;
    static int lastTrim = 0;
    int frame = Time::frameCount();
    // Sweeps at most once per 120 frames. An entry used this frame has age zero, so a texture
    // pointer already handed to the pass this frame survives the sweep.
    if (frame - lastTrim > 120) {
        lastTrim = frame;
        for (auto it = cache.begin(); it != cache.end();)
            it = frame - it->second.lastFrame > 300 ? cache.erase(it) : std::next(it);
    }
    SDL_Color c = color.ToSDL();
    // Ring width is kept in 32nds of the radius, so 0.15 becomes 5. Zero is reserved for blobs,
    // which is why a ring gets at least 1.
    int ring = shape == GroundDecal::Shape::Blob
                   ? 0
                   : std::clamp(static_cast<int>(std::lround(thickness * 32)), 1, 32);
    // The fields must not overlap: sizes take 16 bits each, ring (up to 32) six, and each colour
    // channel its top six. Reds 200 and 203 both become 50 and share an entry, which keeps the
    // colour it was first painted with.
    uint64_t key = (uint64_t(w) << 48) | (uint64_t(h) << 32) | (uint64_t(ring) << 26) |
                   (uint64_t(c.r >> 2) << 18) | (uint64_t(c.g >> 2) << 12) | (uint64_t(c.b >> 2) << 6) |
                   (c.a >> 2);
    DecalEntry& e = cache[key];
    e.lastFrame = frame;
    if (!e.texture) {
        e.texture = Texture::Blank(w, h, "decal");
        Painter p(*e.texture);
        Color solid = Color::FromBytes(c.r, c.g, c.b, c.a);
        if (ring == 0)
            p.SoftEllipse(w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f, solid, 0.35f);
        else
            p.EllipseRing(w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f, ring / 32.0f, solid);
        // The texture is drawn at its own size, so there is nothing to interpolate.
        e.texture->SetLinearFilter(false);
    }
    return e.texture.get();
}

}  // namespace

void SpriteRenderer::Draw(WorldPass& pass) {
    if (!sprite_ || !sprite_->texture || !InMask(pass.view(), gameObject())) return;
    const CameraView& view = pass.view();
    // Both components must be positive for an explicit size to count. Otherwise 200 pixels at 100
    // per unit make 2 world units; the floor avoids division by zero.
    glm::vec2 sz =
        size.x > 0 && size.y > 0 ? size : sprite_->size() / std::max(1e-3f, sprite_->pixelsPerUnit);
    glm::vec3 scale = transform()->lossyScale();
    float w = sz.x * scale.x, h = sz.y * scale.y;
    glm::vec3 worldPos = transform()->position();
    glm::vec3 centre(view.view * glm::vec4(worldPos, 1.0f));
    if (!view.SphereVisible(centre, std::max(std::abs(w), std::abs(h)))) return;
    // Places the pivot at the object's position: with pivot 0.5 and width 2, x runs from -1 to 1.
    float x0 = -sprite_->pivot.x * w, x1 = x0 + w, y0 = -sprite_->pivot.y * h, y1 = y0 + h;
    const glm::vec2 local[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    glm::vec3 corners[4];
    if (billboard == Billboard::FaceCamera) {
        // Offsets added in camera space keep the quad parallel to the screen whatever the camera's
        // rotation.
        for (int i = 0; i < 4; ++i) corners[i] = centre + glm::vec3(local[i], 0.0f);
    } else {
        glm::vec3 right, up;
        if (billboard == Billboard::Upright) {
            // The camera's right axis in world space, laid flat.
            glm::vec3 camRight(view.viewRotation[0][0], view.viewRotation[1][0], view.viewRotation[2][0]);
            camRight.y = 0;
            // A camera rolled onto its side leaves almost no horizontal right axis, and
            // normalizing that would divide by nearly zero.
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
    // Swapping the coordinates mirrors the image while the corners stay where they are.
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
    // The disc's extremes along the camera's flattened right and forward axes bound its
    // projection; it is drawn as an upright ellipse in that box.
    glm::vec3 right(view.viewRotation[0][0], 0, view.viewRotation[2][0]);
    glm::vec3 forward(view.viewRotation[0][2], 0, view.viewRotation[2][2]);
    // Looking straight down, the flattened forward axis has no length to normalize, so world axes
    // replace both.
    if (glm::length(right) < 1e-4f || glm::length(forward) < 1e-4f) {
        right = {1, 0, 0};
        forward = {0, 0, 1};
    }
    right = glm::normalize(right) * r;
    forward = glm::normalize(forward) * r;
    glm::vec3 base(p.x, groundHeight, p.z);
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (const glm::vec3& w : {base - right, base + right, base - forward, base + forward}) {
        glm::vec3 c(view.view * glm::vec4(w, 1.0f));
        // One extreme nearer than the near plane drops the whole decal, because its projection
        // would not give a usable box.
        if (c.z < view.nearClip) return;
        glm::vec2 s = view.Project(c);
        x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
    }
    // Truncates, then raises odd sizes to even: 41.3 becomes 42 and 40.9 becomes 40. Small changes
    // in size thus reuse a cached texture.
    int w = std::max(2, (static_cast<int>(x1 - x0) + 1) & ~1),
        h = std::max(2, (static_cast<int>(y1 - y0) + 1) & ~1);
    // This also keeps both sizes well within their 16-bit fields in the cache key.
    if (w > 1024 || h > 1024) return;
    // Centres the adjusted size on the projected box, at whole pixels so that texels line up with
    // the screen.
    float left = std::round((x0 + x1 - w) * 0.5f), top = std::round((y0 + y1 - h) * 0.5f);
    // The tint is white because the texture already holds the decal's colour and alpha.
    pass.AddScreenRect({left, top, static_cast<float>(w), static_cast<float>(h)}, {0, 0, 1, 1},
                       Color::White(), sortingOrder(), centre.z, DecalTexture(shape, thickness, w, h, color));
}

}  // namespace engine

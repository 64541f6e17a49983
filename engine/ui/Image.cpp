/*
 * Turns a sprite, a plain colour or a whole texture into triangles that fill a UI rectangle.
 * Populate picks the rectangle, colour, texture and uv once, then hands them to the simple, sliced
 * or filled path, which appends to the caller's mesh. Positions are y up while v runs down from
 * the top of the texture, so each path pairs a high y with a low v. A missing or empty rectangle
 * adds no geometry.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/render/detail/PolygonClip.h"

namespace engine {
namespace {

// Maps a local point to uv by its fraction across the rectangle, with y flipped. A point a quarter
// of the height below the top gets v a quarter of the way from uv.y to uv.w.
glm::vec2 UvAt(const Rect& r, glm::vec4 uv, glm::vec2 p) {
    float fx = r.width > 0 ? (p.x - r.x) / r.width : 0, fy = r.height > 0 ? (r.yMax() - p.y) / r.height : 0;
    return {uv.x + (uv.z - uv.x) * fx, uv.y + (uv.w - uv.y) * fy};
}

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, static_cast<float>(sprite_->rect.w));
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, static_cast<float>(sprite_->rect.h));
}

float Image::preferredWidth() const {
    return sprite_ ? static_cast<float>(sprite_->rect.w) : 0.0f;
}
float Image::preferredHeight() const {
    return sprite_ ? static_cast<float>(sprite_->rect.h) : 0.0f;
}

void Image::Populate(UIMesh& mesh, const UIDrawContext&) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    Color c = drawColor();
    glm::vec4 uv = sprite_ ? sprite_->uv() : glm::vec4(0, 0, 1, 1);
    mesh.texture = sprite_ && sprite_->texture ? sprite_->texture.get() : nullptr;
    // Shrinks the longer side to the sprite's aspect and splits the leftover by the pivot. A
    // square sprite in a 200 by 100 rectangle with pivot 0.5 gives w = 100 and moves x right by
    // 50. Sliced images keep the full rectangle.
    if (preserveAspect && sprite_ && sprite_->rect.h > 0 && type != Type::Sliced) {
        float spriteAspect = static_cast<float>(sprite_->rect.w) / static_cast<float>(sprite_->rect.h);
        glm::vec2 pivot = rt->pivot();
        if (r.width / r.height > spriteAspect) {
            float w = r.height * spriteAspect;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        } else {
            float h = r.width / spriteAspect;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        }
    }
    switch (type) {
        case Type::Simple:
            mesh.AddQuad(r, uv, c);
            break;
        case Type::Sliced:
            if (sprite_ && sprite_->hasBorder() && sprite_->texture)
                PopulateSliced(mesh, r, c);
            else
                mesh.AddQuad(r, uv, c);
            break;
        case Type::Filled:
            PopulateFilled(mesh, r, uv, c);
            break;
    }
}

void Image::PopulateSliced(UIMesh& mesh, const Rect& r, Color c) const {
    const Sprite& s = *sprite_;
    float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
    float mult = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f;
    // Only the drawn border is scaled; the uv cuts below use the unscaled border because they
    // address texture pixels. A 20 pixel border with a multiplier of 2 is drawn 10 units wide.
    glm::vec4 b = s.border / mult;  // left, bottom, right, top in canvas units
    // Borders wider than the rectangle shrink in proportion.
    if (b.x + b.z > r.width) {
        // Borders of 30 and 30 in a width of 40 give k = 2/3, so both become 20 and meet in the
        // middle without overlapping.
        float k = r.width / (b.x + b.z);
        b.x *= k, b.z *= k;
    }
    if (b.y + b.w > r.height) {
        float k = r.height / (b.y + b.w);
        b.y *= k, b.w *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    const float us[4] = {s.rect.x / tw, (s.rect.x + s.border.x) / tw, (s.rect.x + s.rect.w - s.border.z) / tw,
                         (s.rect.x + s.rect.w) / tw};
    // v runs top-down in the texture: ys[0] (bottom) pairs with the sprite's bottom row.
    const float vs[4] = {(s.rect.y + s.rect.h) / th, (s.rect.y + s.rect.h - s.border.y) / th,
                         (s.rect.y + s.border.w) / th, s.rect.y / th};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // A zero border or a squeezed-out middle leaves a column or row without size, which
            // adds no quad.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            mesh.AddQuad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                         {us[i], vs[j + 1], us[i + 1], vs[j]}, c);
        }
}

void Image::PopulateFilled(UIMesh& mesh, const Rect& r, glm::vec4 uv, Color c) const {
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    if (fill >= 1) {
        mesh.AddQuad(r, uv, c);
        return;
    }
    if (fillMethod == FillMethod::Horizontal) {
        // Rectangle and uv are cut by the same fraction, so the sprite is revealed rather than
        // squashed. At fill 0.25 a width of 200 draws 50 units with a quarter of the u range,
        // taken from the origin's end.
        float w = r.width * fill, du = (uv.z - uv.x) * fill;
        if (fillOrigin == Right)
            mesh.AddQuad({r.xMax() - w, r.y, w, r.height}, {uv.z - du, uv.y, uv.z, uv.w}, c);
        else
            mesh.AddQuad({r.x, r.y, w, r.height}, {uv.x, uv.y, uv.x + du, uv.w}, c);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        // Filling from the bottom keeps the uv.w end, since the larger v is the lower edge.
        float h = r.height * fill, dv = (uv.w - uv.y) * fill;
        if (fillOrigin == Top)
            mesh.AddQuad({r.x, r.yMax() - h, r.width, h}, {uv.x, uv.y, uv.z, uv.y + dv}, c);
        else
            mesh.AddQuad({r.x, r.y, r.width, h}, {uv.x, uv.w - dv, uv.z, uv.w}, c);
        return;
    }
    // Radial: a fan from the centre along the rectangle's outline, starting at the origin side.
    static const glm::vec2 kStart[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // The clamp keeps an out-of-range fillOrigin from reading past the four start directions.
    glm::vec2 d = kStart[std::clamp(fillOrigin, 0, 3)];
    glm::vec2 centre = r.center(), half(r.width * 0.5f, r.height * 0.5f);
    float sweep = fill * 6.2831853f;
    // Rotates the start direction by `a` radians in the fill's sense. From the bottom, a quarter
    // turn clockwise points left.
    auto direction = [&](float a) {
        float ca = std::cos(a), sa = std::sin(a);
        return fillClockwise ? glm::vec2(d.x * ca + d.y * sa, -d.x * sa + d.y * ca)
                             : glm::vec2(d.x * ca - d.y * sa, d.x * sa + d.y * ca);
    };
    // The inverse of direction: the angle from the start to `v` in the fill's sense, wrapped into
    // one positive turn so that corners can be compared with the sweep.
    auto angleOf = [&](glm::vec2 v) {
        float ccw = std::atan2(Cross(d, v), glm::dot(d, v));
        float a = fillClockwise ? -ccw : ccw;
        return a < 0 ? a + 6.2831853f : a;
    };
    // Stretches the direction until it meets the nearer pair of sides. The 1e-6 tests skip sides
    // the direction runs parallel to, which would divide by almost zero.
    auto onOutline = [&](glm::vec2 dir) {
        float t = 1e30f;
        if (std::abs(dir.x) > 1e-6f) t = std::min(t, half.x / std::abs(dir.x));
        if (std::abs(dir.y) > 1e-6f) t = std::min(t, half.y / std::abs(dir.y));
        return centre + dir * t;
    };
    struct Corner {
        float angle;
        glm::vec2 p;
    } corners[4];
    const glm::vec2 signs[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        glm::vec2 p = centre + half * signs[i];
        corners[i] = {angleOf(p - centre), p};
    }
    // The fan needs its outline points in sweep order, and which corner comes first depends on
    // origin and direction.
    std::sort(corners, corners + 4, [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
    int base = static_cast<int>(mesh.vertices.size());
    mesh.AddVertex(centre, UvAt(r, uv, centre), c);
    auto add = [&](glm::vec2 p) { mesh.AddVertex(p, UvAt(r, uv, p), c); };
    add(onOutline(direction(0)));
    // Corners inside the sweep keep the outline square. Half a fill clockwise from the bottom adds
    // the bottom middle, bottom-left, top-left and top middle: four outline points, so three
    // triangles around the centre.
    for (const Corner& k : corners)
        if (k.angle > 1e-5f && k.angle < sweep) add(k.p);
    add(onOutline(direction(sweep)));
    int last = static_cast<int>(mesh.vertices.size());
    for (int i = base + 1; i + 1 < last; ++i) mesh.AddTriangle(base, i, i + 1);
}

void RawImage::Populate(UIMesh& mesh, const UIDrawContext&) {
    RectTransform* rt = rectTransform();
    if (!rt || !texture) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    mesh.texture = texture.get();
    Color c = drawColor();
    // uvRect is y-up from the bottom; textures are addressed from the top.
    float u0 = uvRect.x, u1 = uvRect.x + uvRect.z, vTop = 1.0f - (uvRect.y + uvRect.w),
          vBottom = 1.0f - uvRect.y;
    WorldVertex quad[4] = {{{r.xMin(), r.yMax(), 0}, c, {u0, vTop}},
                           {{r.xMax(), r.yMax(), 0}, c, {u1, vTop}},
                           {{r.xMax(), r.yMin(), 0}, c, {u1, vBottom}},
                           {{r.xMin(), r.yMin(), 0}, c, {u0, vBottom}}};
    // A uvRect of (0, 0, 2, 1) gives u1 = 2 and leaves the single-quad path; the default (0, 0, 1,
    // 1) stays on it.
    bool inRange = u0 >= 0 && u1 <= 1 && vTop >= 0 && vBottom <= 1;
    if (inRange) {
        mesh.AddQuad(r, {u0, vTop, u1, vBottom}, c);
        return;
    }
    size_t first = mesh.vertices.size();
    EmitPolygon(quad, 4, true, mesh.vertices);
    // The emitted vertices are taken as a plain triangle list, three per triangle, so each gets
    // its own index in order.
    for (size_t i = first; i < mesh.vertices.size(); ++i) mesh.indices.push_back(static_cast<int>(i));
}

}  // namespace engine

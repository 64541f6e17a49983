/*
 * Collects triangles from simple convex shapes and turns them into meshes. Every shape method
 * passes its triangles to Face, which fixes their winding and appends three vertices, one colour
 * and one palette cell, so the three lists stay in step for the build methods. The face counter
 * and the noise state run on across parts, so the order of calls affects shading and jitter.
 * Building only reads the lists, so one builder can give both kinds of mesh.
 */
#include "content/models/ModelBuilder.h"

#include <SDL.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"

namespace grove::content {
namespace {

// Any unit vector at right angles to `axis`.
glm::vec3 Perpendicular(glm::vec3 axis) {
    // The cross product shrinks to nothing when both vectors are parallel, so an axis close to y
    // is crossed with x instead.
    glm::vec3 other = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(axis, other));
}

}  // namespace

float ModelBuilder::Noise() {
    // xorshift: the same seed builds the same model on every run.
    seed_ ^= seed_ << 13;
    // The seed must not be 0: these steps can never leave 0, and each call would then return -1.
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // Gives -1 to 0.9998 in steps of 0.0002.
    return static_cast<float>(seed_ % 10000) / 10000.0f * 2.0f - 1.0f;
}

void ModelBuilder::Face(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside, const Paint& paint) {
    glm::vec3 normal = glm::cross(b - a, c - a);
    // A triangle with almost no area has no usable normal. It is dropped before the counter and
    // the lists are touched.
    if (glm::dot(normal, normal) < 1e-14f) return;
    // Front faces are those whose (b - a) x (c - a) points out of the part.
    if (glm::dot(normal, (a + b + c) / 3.0f - inside) < 0) std::swap(b, c);
    // Counts kept triangles over all parts, so adding an odd number of them swaps the two shades
    // in everything that follows.
    bool alt = (faces_++ & 1) != 0;
    vertices_.insert(vertices_.end(), {a, b, c});
    colors_.push_back(alt ? paint.altColor : paint.color);
    // An altCell below 0 means there is no second cell, and the main one is used for every face.
    cells_.push_back(alt && paint.altCell >= 0 ? paint.altCell : paint.cell);
}

void ModelBuilder::Frustum(glm::vec3 base, glm::vec3 axis, float height, float rBottom, float rTop, int sides,
                           Paint paint, float twistDegrees, bool capTop) {
    // The axis may have any length except 0, since height alone sets the size.
    axis = glm::normalize(axis);
    glm::vec3 u = Perpendicular(axis), v = glm::cross(axis, u);
    glm::vec3 top = base + axis * height;
    glm::vec3 inside = base + axis * (height * 0.5f);
    float twist = glm::radians(twistDegrees);
    // At i = sides the angle has gone full circle, so the last side closes onto the first.
    auto ring = [&](glm::vec3 centre, float r, int i) {
        float t = twist + 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        return centre + (u * std::cos(t) + v * std::sin(t)) * r;
    };
    for (int i = 0; i < sides; ++i) {
        glm::vec3 b0 = ring(base, rBottom, i), b1 = ring(base, rBottom, i + 1);
        glm::vec3 t0 = ring(top, rTop, i), t1 = ring(top, rTop, i + 1);
        // With a top radius of 0 both top corners coincide, so one triangle a side is enough. Six
        // sides give 6 triangles for a cone, 12 for an open frustum and 18 for a capped one.
        if (rTop > 1e-5f) {
            Face(b0, b1, t1, inside, paint);
            Face(b0, t1, t0, inside, paint);
            if (capTop) Face(top, t0, t1, inside, paint);
        } else {
            Face(b0, b1, top, inside, paint);
        }
    }
}

void ModelBuilder::Ball(glm::vec3 centre, glm::vec3 radii, Paint paint, float jitter) {
    const float t = 1.6180340f;
    std::vector<glm::vec3> verts = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                    {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                    {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    static const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                     {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                     {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                     {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    // Corners are moved before the faces are made, so neighbouring faces still share them and no
    // cracks open. With radius 1 and jitter 0.12 a corner lies between 0.88 and 1.12. The noise
    // advances twelve times even when jitter is 0.
    for (auto& p : verts) p = centre + glm::normalize(p) * radii * (1.0f + jitter * Noise());
    for (const auto& f : faces) Face(verts[f[0]], verts[f[1]], verts[f[2]], centre, paint);
}

void ModelBuilder::Gem(glm::vec3 centre, float radius, Paint paint) {
    const glm::vec3 axes[6] = {{radius, 0, 0},  {0, radius, 0},  {0, 0, radius},
                               {-radius, 0, 0}, {0, -radius, 0}, {0, 0, -radius}};
    // Takes one end of each axis, 2 x 2 x 2 = 8 faces.
    for (int x : {0, 3})
        for (int y : {1, 4})
            for (int z : {2, 5}) Face(centre + axes[x], centre + axes[y], centre + axes[z], centre, paint);
}

void ModelBuilder::Box(glm::vec3 centre, glm::vec3 size, Paint paint, glm::vec3 eulerDegrees) {
    glm::quat q = engine::Transform::FromEuler(eulerDegrees);
    glm::vec3 h = size * 0.5f;
    // The bits of i choose the sides: 1 for +x, 2 for +y, 4 for +z. Corner 5 is therefore +x, -y,
    // +z, and it is turned about the centre.
    auto corner = [&](int i) {
        glm::vec3 p{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        return centre + q * p;
    };
    // Corners go round the edge of each side, because the two triangles below split it along the
    // first and third. Their direction is free, as Face sets the winding.
    const int quads[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& quad : quads) {
        Face(corner(quad[0]), corner(quad[1]), corner(quad[2]), centre, paint);
        Face(corner(quad[0]), corner(quad[2]), corner(quad[3]), centre, paint);
    }
}

std::shared_ptr<engine::Mesh> ModelBuilder::BuildColored() const {
    auto mesh = std::make_shared<engine::Mesh>();
    std::vector<uint32_t> idx(vertices_.size());
    for (uint32_t i = 0; i < idx.size(); ++i) idx[i] = i;
    mesh->SetVertices(vertices_);
    mesh->SetTriangles(std::move(idx));
    mesh->SetFaceColors(colors_);
    return mesh;
}

std::shared_ptr<engine::Mesh> ModelBuilder::BuildPaletted() const {
    auto mesh = BuildColored();
    // Clears the face colours, as the colour here comes from the palette texture.
    mesh->SetFaceColors({});
    std::vector<glm::vec2> uvs;
    uvs.reserve(vertices_.size());
    for (int cell : cells_) {
        // Aims at the middle of the cell: cell 2 gives 2.5 / 8 = 0.3125. All three corners share
        // it, so the face is one flat colour.
        glm::vec2 uv{(static_cast<float>(cell) + 0.5f) / kPaletteCells, 0.5f};
        uvs.insert(uvs.end(), {uv, uv, uv});
    }
    mesh->SetUVs(std::move(uvs));
    return mesh;
}

std::shared_ptr<engine::Texture> ModelBuilder::Palette(const std::vector<engine::Color>& cells) {
    auto texture = engine::Texture::Blank(kPaletteCells, 1, "palette");
    // Linear filtering would mix neighbouring cells.
    texture->SetLinearFilter(false);
    engine::Painter painter(*texture);
    for (int i = 0; i < kPaletteCells; ++i) {
        // An empty list is tested first, because size() - 1 would wrap round, and gives white.
        // Entries past the eighth are not read.
        engine::Color c =
            cells.empty() ? engine::Color::White() : cells[std::min<size_t>(i, cells.size() - 1)];
        painter.FillRect(static_cast<float>(i), 0, 1, 1, c);
    }
    return texture;
}

}  // namespace grove::content

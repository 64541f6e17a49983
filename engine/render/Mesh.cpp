/*
 * Builds and combines triangle meshes, and derives their bounds and smoothed normals. SetVertices
 * is the one place that computes bounds, so the other builders hand their vertices through it. Box
 * and Plane emit corners clockwise as seen from the front, which makes the cross product of a
 * triangle's edges point outwards, as Normals relies on.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    vertices_ = std::move(vertices);
    // An empty mesh gets zero bounds, since there is no first vertex to start the minimum and
    // maximum from.
    if (vertices_.empty()) {
        boundsCenter_ = boundsExtents_ = glm::vec3(0.0f);
        return;
    }
    glm::vec3 lo = vertices_[0], hi = vertices_[0];
    for (const auto& v : vertices_) lo = glm::min(lo, v), hi = glm::max(hi, v);
    boundsCenter_ = (lo + hi) * 0.5f;
    boundsExtents_ = (hi - lo) * 0.5f;
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform) {
    // Vertex count before the append, used both to shift the incoming indices and to pad attribute
    // arrays: with 4 vertices here, the other mesh's index 2 becomes 6.
    auto base = static_cast<uint32_t>(vertices_.size());
    std::vector<glm::vec3> verts = vertices_;
    for (const auto& v : other.vertices_) verts.emplace_back(transform * glm::vec4(v, 1.0f));
    // Keep the colour arrays aligned: fill whichever side lacks them with white.
    if (!vertexColors_.empty() || !other.vertexColors_.empty()) {
        // Cut or padded to exactly one colour per existing vertex, so the appended colours start
        // at the first appended vertex.
        vertexColors_.resize(base, Color::White());
        if (other.vertexColors_.empty())
            vertexColors_.resize(base + other.vertices_.size(), Color::White());
        else
            vertexColors_.insert(vertexColors_.end(), other.vertexColors_.begin(), other.vertexColors_.end());
    }
    if (!uvs_.empty() || !other.uvs_.empty()) {
        uvs_.resize(base, glm::vec2(0.0f));
        if (other.uvs_.empty())
            uvs_.resize(base + other.vertices_.size(), glm::vec2(0.0f));
        else
            uvs_.insert(uvs_.end(), other.uvs_.begin(), other.uvs_.end());
    }
    // Counted before the new indices go in, because face colours are matched to triangles by
    // position.
    size_t faces = indices_.size() / 3;
    if (!faceColors_.empty() || !other.faceColors_.empty()) {
        faceColors_.resize(faces, Color::White());
        if (other.faceColors_.empty())
            faceColors_.resize(faces + other.indices_.size() / 3, Color::White());
        else
            faceColors_.insert(faceColors_.end(), other.faceColors_.begin(), other.faceColors_.end());
    }
    for (uint32_t i : other.indices_) indices_.push_back(base + i);
    SetVertices(std::move(verts));
}

std::shared_ptr<Mesh> Mesh::Box(glm::vec3 size, Color color) {
    auto m = std::make_shared<Mesh>("Box");
    glm::vec3 h = size * 0.5f;
    // One quad per face with its own vertices, so faces shade flat and take their own uvs.
    const glm::vec3 normals[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    std::vector<glm::vec3> v;
    std::vector<uint32_t> idx;
    std::vector<glm::vec2> uv;
    for (const glm::vec3& n : normals) {
        // Axes of the face seen from outside: right and up on the face.
        glm::vec3 up = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        glm::vec3 right = glm::cross(n, up);  // left-handed: a viewer looking along -n sees this as right
        glm::vec3 c = n * h;
        glm::vec3 r = right * h, u = up * h;
        auto base = static_cast<uint32_t>(v.size());
        v.push_back(c - r + u);  // top-left
        v.push_back(c + r + u);  // top-right
        v.push_back(c + r - u);  // bottom-right
        v.push_back(c - r - u);  // bottom-left
        uv.insert(uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m->SetVertices(std::move(v));
    m->SetTriangles(std::move(idx));
    m->SetUVs(std::move(uv));
    // Six faces of two triangles each take 12 colours.
    m->SetFaceColors(std::vector<Color>(12, color));
    return m;
}

std::shared_ptr<Mesh> Mesh::Plane(float size, Color color) {
    auto m = std::make_shared<Mesh>("Plane");
    float h = size * 0.5f;
    // Seen from above (looking down -y with +z up the screen), clockwise: far-left, far-right, near-right.
    m->SetVertices({{-h, 0, h}, {h, 0, h}, {h, 0, -h}, {-h, 0, -h}});
    m->SetTriangles({0, 1, 2, 0, 2, 3});
    m->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m->SetFaceColors({color, color});
    return m;
}

// Gives each usable face equal weight whatever its area, and returns one entry per vertex even
// where no face contributes.
std::vector<glm::vec3> Mesh::Normals() const {
    std::vector<glm::vec3> normals(vertices_.size(), glm::vec3(0.0f));
    const size_t n = vertices_.size();
    for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
        uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
        // An index past the vertices skips the whole triangle rather than reading out of range.
        if (a >= n || b >= n || c >= n) continue;
        glm::vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        float len = glm::length(face);
        // A degenerate triangle has no direction, and dividing by its length would spread NaNs to
        // its vertices.
        if (len < 1e-12f) continue;
        face /= len;
        normals[a] += face, normals[b] += face, normals[c] += face;
    }
    for (glm::vec3& v : normals) {
        float len = glm::length(v);
        // Vertices that no face uses, or whose face normals cancel out, keep a zero normal.
        if (len > 1e-12f) v /= len;
    }
    return normals;
}

}  // namespace engine

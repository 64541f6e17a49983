#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// A low-poly triangle mesh. Front faces are the ones whose vertices run clockwise when seen from
// the front (y up, z forward); back faces are culled unless the material is double-sided.
// Colours are per face (fastest in the software renderer), per vertex, or absent (white).
class Mesh {
  public:
    explicit Mesh(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    void SetVertices(std::vector<glm::vec3> vertices);
    // Three indices per triangle; triangles naming a missing vertex are ignored when drawing.
    void SetTriangles(std::vector<uint32_t> indices) { indices_ = std::move(indices); }
    void SetColors(std::vector<Color> perVertex) { vertexColors_ = std::move(perVertex); }
    void SetFaceColors(std::vector<Color> perTriangle) { faceColors_ = std::move(perTriangle); }
    void SetUVs(std::vector<glm::vec2> uvs) { uvs_ = std::move(uvs); }
    // Texture-coordinate set 3 (the fourth), three components a vertex: outlines keep their
    // smoothed normals there.
    void SetUV3(std::vector<glm::vec3> uv3) { uv3_ = std::move(uv3); }

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& triangles() const { return indices_; }
    const std::vector<Color>& colors() const { return vertexColors_; }
    const std::vector<Color>& faceColors() const { return faceColors_; }
    const std::vector<glm::vec2>& uvs() const { return uvs_; }
    const std::vector<glm::vec3>& uv3() const { return uv3_; }
    // One normal a vertex: the normalised sum of the outward normals of the faces that use it
    // (flat-shaded meshes split their corners, so each corner takes its face's normal).
    std::vector<glm::vec3> Normals() const;
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

    // Axis-aligned bounds in mesh space, kept up to date by SetVertices.
    glm::vec3 boundsCenter() const { return boundsCenter_; }
    glm::vec3 boundsExtents() const { return boundsExtents_; }

    // Appends another mesh's triangles moved by `offset` (helps building models from parts).
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f));

    // A box centred on the origin.
    static std::shared_ptr<Mesh> Box(glm::vec3 size, Color color = Color::White());
    // A square in the x-z plane facing up, centred on the origin.
    static std::shared_ptr<Mesh> Plane(float size, Color color = Color::White());

  private:
    std::string name_;
    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Color> vertexColors_;
    std::vector<Color> faceColors_;
    std::vector<glm::vec2> uvs_;
    std::vector<glm::vec3> uv3_;
    glm::vec3 boundsCenter_{0.0f}, boundsExtents_{0.0f};
};

// How a surface looks: a colour, an optional texture with tiling and offset, and whether the sun
// shades it. Renderers share materials; MeshRenderer::material() gives an instance of its own.
struct Material {
    std::string name;
    Color color = Color::White();
    std::shared_ptr<class Texture> texture;
    glm::vec2 tiling{1.0f, 1.0f};
    glm::vec2 offset{0.0f, 0.0f};
    bool lit = true;
    bool doubleSided = false;

    // The two extra passes of an outline, listed after a renderer's own material: the mask marks
    // the object's pixels where its depth test passes; the fill draws the object pushed out by
    // `outlineWidth` pixels along its smoothed normals (texture-coordinate set 3) in `color`,
    // outside the mask, where its depth test passes. Depth tests compare with what is drawn at
    // the pixel: 1 never, 2 less, 4 less or equal, 5 greater, 8 always.
    enum class Pass { Surface, OutlineMask, OutlineFill };
    Pass pass = Pass::Surface;
    int zTest = 4;
    float outlineWidth = 0;

    static std::shared_ptr<Material> Create(Color color, std::string name = {}) {
        auto m = std::make_shared<Material>();
        m->color = color;
        m->name = std::move(name);
        return m;
    }
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/Color.h"

namespace engine {
class Mesh;
class Texture;
}  // namespace engine

namespace grove::content {

// Builds flat-shaded low-poly meshes from convex parts. Every face has its own vertices and
// picks its colour either as a face colour or as a cell of a palette texture (a row of
// `kPaletteCells` one-pixel cells), so one mesh can be dressed in many palettes by its material.
class ModelBuilder {
  public:
    static constexpr int kPaletteCells = 8;

    // A face colour (colour meshes) or a palette cell index (palette meshes) for each part.
    struct Paint {
        engine::Color color = engine::Color::White();
        int cell = 0;
        // Every other face a second shade, for a faceted look.
        engine::Color altColor = engine::Color::White();
        int altCell = -1;
    };
    static Paint Solid(engine::Color c) { return {c, 0, c, -1}; }
    static Paint Cell(int cell, int altCell = -1) {
        return {engine::Color::White(), cell, engine::Color::White(), altCell};
    }
    static Paint Faceted(engine::Color c, engine::Color alt) { return {c, 0, alt, -1}; }

    explicit ModelBuilder(uint32_t seed = 1) : seed_(seed) {}

    // A prism or frustum along `axis` from `base`: `sides` faces, radii at both ends (a top radius
    // of 0 makes a cone), turned by `twistDegrees` about the axis. Its base is open (it stands on
    // the ground or in another part); the top is closed when `capTop`.
    void Frustum(glm::vec3 base, glm::vec3 axis, float height, float rBottom, float rTop, int sides,
                 Paint paint, float twistDegrees = 0, bool capTop = true);
    // A small eight-faced gem (fruit, berries, flowers).
    void Gem(glm::vec3 centre, float radius, Paint paint);
    // A low-poly ball (an icosahedron) stretched by `radii`; the vertices are pushed in and out by
    // up to `jitter` of the radius for an organic shape.
    void Ball(glm::vec3 centre, glm::vec3 radii, Paint paint, float jitter = 0.12f);
    // A box with its own rotation (degrees, engine order).
    void Box(glm::vec3 centre, glm::vec3 size, Paint paint, glm::vec3 eulerDegrees = glm::vec3(0.0f));

    // The mesh with face colours.
    std::shared_ptr<engine::Mesh> BuildColored() const;
    // The mesh with palette uvs.
    std::shared_ptr<engine::Mesh> BuildPaletted() const;
    // A palette texture: its cells in order (missing cells repeat the last).
    static std::shared_ptr<engine::Texture> Palette(const std::vector<engine::Color>& cells);

  private:
    // One face, wound so that it faces away from `inside`.
    void Face(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside, const Paint& paint);
    float Noise();

    uint32_t seed_;
    int faces_ = 0;
    std::vector<glm::vec3> vertices_;
    std::vector<engine::Color> colors_;
    std::vector<int> cells_;
};

}  // namespace grove::content

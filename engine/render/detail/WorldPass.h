#pragma once
#include <SDL.h>

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/detail/PolygonClip.h"

namespace engine {

class Texture;
class GeometryBatch;

// What a camera sees: the view transform, the projection onto its pixel rectangle and the sun in
// camera space. Drawables use it to cull and to emit triangles.
struct CameraView {
    glm::mat4 view{1.0f};  // world to camera space
    glm::mat3 viewRotation{1.0f};
    glm::vec3 sunInCamera{0, -1, 0};
    float sunIntensity = 0.6f, ambient = 0.5f;
    float nearClip = 0.3f, farClip = 1000.0f;
    float tanHalfY = 0.577f, tanHalfX = 0.325f;
    SDL_Rect pixels{0, 0, 1, 1};  // target rectangle in pixels
    int cullingMask = -1;

    // Camera-space point to pixels (x right, y down) for points in front of the camera.
    glm::vec2 Project(const glm::vec3& c) const;
    // False when a sphere (camera-space centre) lies wholly outside the view.
    bool SphereVisible(const glm::vec3& centre, float radius) const;
    // Flat shade factor for a camera-space face normal (need not be unit length).
    float Shade(const glm::vec3& normal) const;
};

// Collects the triangles of one camera, then paints them far to near. Triangles are clipped at
// the near plane and to a guard band around the screen (the software rasteriser works in 16-bit
// fixed point), and texture coordinates beyond 0..1 are split into repeats.
class WorldPass {
  public:
    void Begin(const CameraView& view);
    // One triangle in camera space (x right, y up, z forward); `depth` orders it (larger is farther).
    void Add(const WorldVertex& a, const WorldVertex& b, const WorldVertex& c, int order, float depth,
             Texture* texture, bool blend);
    // A rectangle already in pixels, kept upright on the screen (the software renderer copies
    // those fast); `uv` is u0, v0 (top-left), u1, v1.
    void AddScreenRect(const SDL_FRect& rect, glm::vec4 uv, Color color, int order, float depth,
                       Texture* texture);
    // An outline over the triangles added since `firstItem` (one object's): `hull` holds camera-
    // space triangles of the object pushed out along its smoothed normals. Drawn after every
    // triangle, with the depth tests of the mask and fill passes (see Material).
    void AddOutline(uint32_t firstItem, const std::vector<glm::vec3>& hull, int maskZTest, int fillZTest,
                    Color color);
    void Draw(GeometryBatch& batch);
    // A digest of everything Draw would paint (geometry, textures and their revisions, outlines):
    // equal digests paint equal pictures.
    uint64_t Signature() const;
    const CameraView& view() const { return view_; }
    int triangleCount() const { return static_cast<int>(items_.size()); }
    uint32_t itemCount() const { return static_cast<uint32_t>(items_.size()); }

  private:
    struct Item {
        int order;
        float depth;
        uint32_t seq;
        uint32_t first;
        uint16_t count;
        bool blend;
        Texture* texture;
        // The clipped triangle in pixels with camera depth, as triangles in shapes_ (what an
        // outline's depth tests see).
        uint32_t shapeFirst;
        uint16_t shapeCount;
    };
    struct Outline {
        uint32_t firstItem, endItem;
        uint32_t hullFirst, hullEnd;  // in hull_
        int maskZTest, fillZTest;
        Color color;
    };
    // Clips a camera-space triangle at the near plane and to the guard band and projects it:
    // the polygon in pixels (z keeps the camera depth), or null when nothing is left.
    const WorldVertex* ClipAndProject(const WorldVertex& a, const WorldVertex& b, const WorldVertex& c,
                                      WorldVertex* bufA, WorldVertex* bufB, int& n) const;
    void DrawOutline(GeometryBatch& batch, const Outline& outline);

    CameraView view_;
    std::vector<Item> items_;
    std::vector<SDL_Vertex> verts_;
    std::vector<uint32_t> order_;
    std::vector<glm::vec3> shapes_;
    std::vector<glm::vec3> hull_;
    std::vector<Outline> outlines_;
    // The outline pictures of the last frame (their GPU copies go with them at the next Begin).
    std::vector<std::shared_ptr<Texture>> drawnOutlines_;
};

}  // namespace engine

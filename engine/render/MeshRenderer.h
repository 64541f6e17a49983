#pragma once
#include <memory>

#include "engine/render/Drawable.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws a mesh with a material at its object's transform.
class MeshRenderer : public Drawable {
  public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh_(std::move(mesh)), shared_(std::move(material)) {}
    ENGINE_CLONEABLE(MeshRenderer)

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    // The material as given, possibly shared with other renderers.
    const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its material, made on first use, so changes touch only it.
    Material& material();

    void Draw(WorldPass& pass) override;

    // A copy draws the same mesh and material; its own instance is made afresh when asked for.
    MeshRenderer(const MeshRenderer& other)
        : Drawable(other), mesh_(other.mesh_), shared_(other.shared_), ownsInstance_(false) {}

  private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> shared_;
    bool ownsInstance_ = false;
};

}  // namespace engine

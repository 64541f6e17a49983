#pragma once
#include <memory>
#include <vector>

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

    // Materials drawn after the first one, such as the two passes of an outline.
    const std::vector<std::shared_ptr<Material>>& extraMaterials() const { return extra_; }
    void AddMaterial(std::shared_ptr<Material> material) { extra_.push_back(std::move(material)); }
    // Takes the last occurrence of the material off the list; false when it is not there.
    bool RemoveMaterial(const Material* material);

    void Draw(WorldPass& pass) override;

    // A copy draws the same mesh and materials; its own instance is made afresh when asked for.
    MeshRenderer(const MeshRenderer& other)
        : Drawable(other),
          mesh_(other.mesh_),
          shared_(other.shared_),
          extra_(other.extra_),
          ownsInstance_(false) {}

  private:
    // The outline of the mask and fill passes among the extra materials, if both are there.
    void DrawOutline(WorldPass& pass, const glm::mat4& modelView, uint32_t firstItem) const;

    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> shared_;
    std::vector<std::shared_ptr<Material>> extra_;
    bool ownsInstance_ = false;
};

}  // namespace engine

#pragma once
#include <memory>
#include <set>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "game/base/CommonInheritTool.h"

namespace engine {
class Mesh;
class MeshRenderer;
struct Material;
}  // namespace engine

namespace grove {

// Baked smoothed normals of one mesh.
struct ListVector3 {
    std::vector<glm::vec3> data;
};

// A coloured outline (and, in some modes, a silhouette) around the meshes of `renderers`: each
// gets two extra passes while this is enabled, a mask and a fill that draws the mesh pushed out
// along smoothed normals (stored in the mesh's texture-coordinate set 3, once per mesh).
class OutlineToolManual : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(OutlineToolManual)

    enum class Mode {
        None = 0,
        OutlineAll = 1,
        OutlineVisible = 2,
        OutlineHidden = 3,
        OutlineAndSilhouette = 4,
        SilhouetteOnly = 5,
        OutlineNever = 6,
        Null = 7,
    };

    OutlineToolManual() = default;
    OutlineToolManual(const OutlineToolManual& other);

    Mode OutlineMode() const { return outlineMode; }
    void SetOutlineMode(Mode mode);
    engine::Color OutlineColor() const { return outlineColor; }
    void SetOutlineColor(engine::Color color);
    float OutlineWidth() const { return outlineWidth; }
    void SetOutlineWidth(float width);

    Mode outlineMode = Mode::None;
    engine::Color outlineColor = engine::Color::White();
    float outlineWidth = 2.0f;
    bool precomputeOutline = false;
    std::vector<std::shared_ptr<engine::Mesh>> bakeKeys;
    std::vector<ListVector3> bakeValues;
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    std::shared_ptr<engine::Material> outlineMaskMaterial;
    std::shared_ptr<engine::Material> outlineFillMaterial;
    bool needsUpdate = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void RemapRefs(const engine::CloneMap& map) override;

    // For each distinct mesh under this object: its smoothed normals into the bake lists.
    void Bake();
    // Normals summed and normalised over vertices at exactly the same position (a lone vertex
    // keeps its own; a zero sum gives the zero vector); one entry a vertex, in vertex order.
    static std::vector<glm::vec3> SmoothNormals(const engine::Mesh& mesh);
    // Meshes whose smoothed normals are written, for the whole run.
    static std::set<std::shared_ptr<engine::Mesh>>& registeredMeshes();

  private:
    void LoadSmoothNormals();
    void UpdateMaterialProperties();
};

}  // namespace grove

/*
 * Adds two material passes to the listed renderers and keeps their settings in step with the
 * outline fields. Awake makes this component's own mask and fill materials and writes smoothed
 * normals into the meshes, OnEnable and OnDisable attach and detach the materials, and OnDestroy
 * lets them go. Setters just raise needsUpdate, and the next Update copies the mode, colour and
 * width into the materials. The meshes are shared between components, so a static set records
 * which ones already carry their normals; Bake fills lists that spare computing them at load.
 */
#include "game/ui/effects/OutlineToolManual.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"

namespace grove {
namespace {

// The depth tests of the two passes and the fill's width, per mode.
struct Params {
    int maskZTest, fillZTest;
    bool width;  // the fill takes outlineWidth (else the width given)
    float fixedWidth;
};

// None shares its settings with OutlineAll, so a component left at the default mode still draws an
// outline. A value outside the enum falls through to the same settings as Null.
Params ParamsOf(OutlineToolManual::Mode mode) {
    using M = OutlineToolManual::Mode;
    switch (mode) {
        case M::None:
        case M::OutlineAll:
            return {8, 8, true, 0};
        case M::OutlineVisible:
            return {8, 4, true, 0};
        case M::OutlineHidden:
            return {8, 5, true, 0};
        case M::OutlineAndSilhouette:
            return {4, 8, true, 0};
        case M::SilhouetteOnly:
            return {4, 5, false, 0};
        case M::OutlineNever:
            return {2, 2, false, 5};
        case M::Null:
            return {1, 1, true, 0};
    }
    return {1, 1, true, 0};
}

// A copy of the authored material of `path` (a plain one of the pass when none is registered),
// named as a copy.
std::shared_ptr<engine::Material> Instance(const char* path, engine::Material::Pass pass) {
    auto authored = engine::Resources::Load<engine::Material>(path);
    // Copied because colour, width and depth test are written per component; changing the loaded
    // material itself would alter it for its other users.
    auto copy =
        authored ? std::make_shared<engine::Material>(*authored) : std::make_shared<engine::Material>();
    copy->pass = pass;
    // "Materials/OutlineMask" becomes "OutlineMask (Instance)" when there is no authored name. A
    // path without a slash is used whole, since npos + 1 wraps to 0.
    copy->name =
        (authored && !authored->name.empty() ? authored->name
                                             : std::string(path).substr(std::string(path).rfind('/') + 1)) +
        " (Instance)";
    return copy;
}

// The meshes under the object, each once, in the order found.
std::vector<std::shared_ptr<engine::Mesh>> MeshesUnder(const engine::GameObject& root) {
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(true))
        if (r->mesh() && std::find(meshes.begin(), meshes.end(), r->mesh()) == meshes.end())
            meshes.push_back(r->mesh());
    return meshes;
}

}  // namespace

// The two materials and needsUpdate are left at their defaults, so the copy's Awake creates its
// own pair and recolouring one object doesn't recolour the other. The renderer references still
// name the original's renderers until RemapRefs runs.
OutlineToolManual::OutlineToolManual(const OutlineToolManual& other)
    : CommonInheritTool(other),
      outlineMode(other.outlineMode),
      outlineColor(other.outlineColor),
      outlineWidth(other.outlineWidth),
      precomputeOutline(other.precomputeOutline),
      bakeKeys(other.bakeKeys),
      bakeValues(other.bakeValues),
      renderers(other.renderers) {}

std::set<std::shared_ptr<engine::Mesh>>& OutlineToolManual::registeredMeshes() {
    // Holding shared pointers keeps a listed mesh alive until the reset, so a new mesh can't
    // appear at an old one's address and be mistaken for it.
    static std::set<std::shared_ptr<engine::Mesh>> meshes;
    static const bool registered = [] {
        engine::Statics::OnReset([] { meshes.clear(); });
        return true;
    }();
    (void)registered;
    return meshes;
}

void OutlineToolManual::SetOutlineMode(Mode mode) {
    // Code that assigns the public field directly must raise needsUpdate too, or the materials
    // keep the old value.
    outlineMode = mode;
    needsUpdate = true;
}
void OutlineToolManual::SetOutlineColor(engine::Color color) {
    outlineColor = color;
    needsUpdate = true;
}
void OutlineToolManual::SetOutlineWidth(float width) {
    outlineWidth = width;
    needsUpdate = true;
}

void OutlineToolManual::RemapRefs(const engine::CloneMap& map) {
    for (auto& r : renderers) map.Remap(r);
}

// The materials must exist before OnEnable hands them to the renderers. Raising needsUpdate makes
// the first Update apply the field values even if no setter was called.
void OutlineToolManual::Awake() {
    outlineMaskMaterial = Instance("Materials/OutlineMask", engine::Material::Pass::OutlineMask);
    outlineFillMaterial = Instance("Materials/OutlineFill", engine::Material::Pass::OutlineFill);
    LoadSmoothNormals();
    needsUpdate = true;
}

void OutlineToolManual::OnEnable() {
    for (auto& ref : renderers)
        if (engine::MeshRenderer* r = ref.get()) {
            r->AddMaterial(outlineMaskMaterial);
            r->AddMaterial(outlineFillMaterial);
        }
}

void OutlineToolManual::OnDisable() {
    // Needs the same two materials that OnEnable added, so it has to run before OnDestroy releases
    // them. A renderer that no longer resolves is skipped.
    for (auto& ref : renderers)
        if (engine::MeshRenderer* r = ref.get()) {
            r->RemoveMaterial(outlineMaskMaterial.get());
            r->RemoveMaterial(outlineFillMaterial.get());
        }
}

void OutlineToolManual::OnDestroy() {
    outlineMaskMaterial.reset();
    outlineFillMaterial.reset();
}

void OutlineToolManual::Update() {
    if (!needsUpdate) return;
    needsUpdate = false;
    UpdateMaterialProperties();
}

void OutlineToolManual::UpdateMaterialProperties() {
    // Covers the time before Awake and after OnDestroy, when there is nothing to write to.
    if (!outlineMaskMaterial || !outlineFillMaterial) return;
    outlineFillMaterial->color = outlineColor;
    Params p = ParamsOf(outlineMode);
    outlineMaskMaterial->zTest = p.maskZTest;
    outlineFillMaterial->zTest = p.fillZTest;
    // outlineWidth is ignored in two modes: SilhouetteOnly uses 0 and OutlineNever uses 5.
    outlineFillMaterial->outlineWidth = p.width ? outlineWidth : p.fixedWidth;
}

// Pushing a mesh out along split normals would tear it open at hard edges, so vertices that share
// a position get one direction. Two of them with normals (1,0,0) and (0,1,0) sum to (1,1,0),
// length about 1.414, and both receive about (0.707, 0.707, 0).
std::vector<glm::vec3> OutlineToolManual::SmoothNormals(const engine::Mesh& mesh) {
    std::vector<glm::vec3> smooth = mesh.Normals();
    const auto& vertices = mesh.vertices();
    // Compares the coordinates exactly, with no tolerance: vertices a hair apart stay in separate
    // groups and keep their own normals.
    auto key = [](const glm::vec3& v) { return std::make_tuple(v.x, v.y, v.z); };
    std::map<std::tuple<float, float, float>, std::vector<size_t>> groups;
    for (size_t i = 0; i < vertices.size(); ++i) groups[key(vertices[i])].push_back(i);
    for (const auto& [position, members] : groups) {
        if (members.size() < 2) continue;
        glm::vec3 sum(0.0f);
        for (size_t i : members) sum += smooth[i];
        float len = glm::length(sum);
        // Opposite normals cancel out, and dividing by that near-zero length would give infinite
        // or NaN values.
        glm::vec3 shared = len > 0.00001f ? sum / len : glm::vec3(0.0f);
        for (size_t i : members) smooth[i] = shared;
    }
    return smooth;
}

void OutlineToolManual::LoadSmoothNormals() {
    if (!gameObject()) return;
    // The lists are paired by index, so once the sizes differ no pairing can be relied on and both
    // are dropped.
    if (bakeKeys.size() != bakeValues.size()) {
        engine::Log::Warning("OutlineToolManual: baked meshes and normals differ in number; computing them");
        bakeKeys.clear();
        bakeValues.clear();
    }
    for (const auto& mesh : MeshesUnder(*gameObject())) {
        // insert reports false for a mesh that is already listed. The first component to reach a
        // shared mesh therefore decides its normals, and later components' baked data for it goes
        // unused.
        if (!registeredMeshes().insert(mesh).second) continue;
        auto baked = std::find(bakeKeys.begin(), bakeKeys.end(), mesh);
        std::vector<glm::vec3> normals;
        if (baked != bakeKeys.end()) normals = bakeValues[static_cast<size_t>(baked - bakeKeys.begin())].data;
        // Catches both a mesh with no baked entry, where normals is still empty, and a bake whose
        // length no longer matches the vertex count.
        if (normals.size() != mesh->vertices().size()) normals = SmoothNormals(*mesh);
        mesh->SetUV3(std::move(normals));
    }
}

void OutlineToolManual::Bake() {
    if (!gameObject()) return;
    for (const auto& mesh : MeshesUnder(*gameObject())) {
        // Baking again keeps existing entries as they are; to refresh a mesh after its shape
        // changes, remove its entry from both lists first. The two pushes below keep the lists the
        // same length.
        if (std::find(bakeKeys.begin(), bakeKeys.end(), mesh) != bakeKeys.end()) continue;
        bakeKeys.push_back(mesh);
        bakeValues.push_back({SmoothNormals(*mesh)});
    }
}

}  // namespace grove

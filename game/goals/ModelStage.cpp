/*
 * Gives each model stage its own far-off spot and renders it to a texture for the UI. Create
 * brings a stage from the pool, Awake claims a free index and moves the stage there, and OnDestroy
 * frees the index. Callers place a model under modelPoint, set its layer and pass an image to
 * ShowOn.
 */
#include "game/goals/ModelStage.h"

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/base/PoolManager.h"

namespace grove {
namespace {
// Indices in use, shared by all stages; the reset hook is registered once, on first use.
std::set<int>& Taken() {
    static std::set<int> taken;
    static const bool registered = [] {
        engine::Statics::OnReset([] { taken.clear(); });
        return true;
    }();
    (void)registered;
    return taken;
}
}  // namespace

// Index 0 gives x = 5000 and index 2 gives x = 5400.
glm::vec3 ModelStage::CornerOf(int index) {
    // Beyond the main camera's far plane, and far enough apart that no stage camera reaches another.
    return {5000.0f + 200.0f * static_cast<float>(index), 0.0f, 5000.0f};
}

void ModelStage::Awake() {
    // Takes the lowest free index: with 0 and 2 in use, the new stage gets 1.
    int index = 0;
    while (Taken().count(index)) ++index;
    Taken().insert(index);
    corner_ = index;
    transform()->SetPosition(CornerOf(index));
}

void ModelStage::OnDestroy() {
    if (corner_ >= 0) Taken().erase(corner_);
    corner_ = -1;
}

engine::Transform* ModelStage::modelPoint() const {
    return point ? point.get() : transform();
}

std::shared_ptr<engine::Texture> ModelStage::texture() const {
    return camera ? camera->targetTexture : nullptr;
}

void ModelStage::ShowOn(engine::RawImage* image) const {
    // Without a camera this sets a null texture.
    if (image) image->texture = texture();
}

void ModelStage::SetModelLayer(engine::GameObject* go) {
    if (!go) return;
    for (engine::MeshRenderer* r : go->GetComponentsInChildren<engine::MeshRenderer>(true))
        r->gameObject()->SetLayer(kModelLayer);
}

ModelStage* ModelStage::Create() {
    PoolManager* pool = PoolManager::Instance();
    engine::GameObject* go = pool ? pool->CreatePool(kPrefab, PoolType::ObjPath, nullptr) : nullptr;
    if (!go) return nullptr;
    ModelStage* stage = go->GetComponent<ModelStage>();
    return stage ? stage : go->AddComponent<ModelStage>();
}

void ModelStage::RemapRefs(const engine::CloneMap& map) {
    map.Remap(camera);
    map.Remap(point);
}

}  // namespace grove

/*
 * Copies once, in Start: a mesh or material assigned to the source later is not carried over, and
 * a missing end leaves both untouched.
 */
#include "game/ui/ChangeSkinnedMeshRenderer.h"

#include "engine/render/MeshRenderer.h"

namespace grove {

void ChangeSkinnedMeshRenderer::Start() {
    engine::MeshRenderer* from = src.get();
    engine::MeshRenderer* to = dest.get();
    if (!from || !to) return;
    to->SetSharedMaterial(from->sharedMaterial());
    to->SetMesh(from->mesh());
}

void ChangeSkinnedMeshRenderer::RemapRefs(const engine::CloneMap& map) {
    map.Remap(src);
    map.Remap(dest);
}

}  // namespace grove

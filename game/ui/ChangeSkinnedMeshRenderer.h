#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

namespace grove {

// Puts the look of one model part onto another before the first frame: the destination takes
// the source's mesh and material. The engine's models are rigid (no skeletons), so there are no
// bones or bounds to carry over.
class ChangeSkinnedMeshRenderer : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(ChangeSkinnedMeshRenderer)

    engine::Ref<engine::MeshRenderer> src;
    engine::Ref<engine::MeshRenderer> dest;

    void Start() override;
    void RemapRefs(const engine::CloneMap& map) override;
};

}  // namespace grove

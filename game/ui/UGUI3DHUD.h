#pragma once
#include "engine/core/Object.h"
#include "game/ui/UITool.h"

namespace engine {
class Transform;
}  // namespace engine

namespace grove {

// A camera-facing marker in the world: it stands on the object and turns with the main camera.
class UGUI3DHUD : public UITool {
  public:
    ENGINE_CLONEABLE(UGUI3DHUD)
    UGUI3DHUD() = default;
    UGUI3DHUD(const UGUI3DHUD& other) : UITool(other), Tager(other.Tager) {}

    engine::Ref<engine::Transform> Tager;

    void OnEnable() override { Follow(); }
    void FixedUpdate() override { Follow(); }
    void Follow();
    void RemapRefs(const engine::CloneMap& map) override;
};

}  // namespace grove

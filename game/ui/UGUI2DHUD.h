#pragma once
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "game/ui/UITool.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace grove {

// A screen-space marker over a scene object: its anchored position is the object's viewport
// point scaled to the canvas. When the object is switched off the marker's parts go dark.
class UGUI2DHUD : public UITool {
  public:
    ENGINE_CLONEABLE(UGUI2DHUD)
    UGUI2DHUD() = default;
    UGUI2DHUD(const UGUI2DHUD& other) : UITool(other), Tager(other.Tager) {}

    engine::Ref<engine::Transform> Tager;
    engine::Ref<engine::RectTransform> Rect_HUDUI;
    engine::Ref<engine::RectTransform> sCanvas;
    glm::vec2 HUDPos{0.0f};
    glm::vec2 CanvasSizeDelta{0.0f};

    void SuperOnAwake() override;
    void SuperOnStart() override { Follow(); }
    void OnEnable() override { Follow(); }
    void FixedUpdate() override;
    void Follow();
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    void ReadCanvasSize();
};

}  // namespace grove

#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Drawable.h"

namespace engine {

// A polyline drawn as a flat ribbon that always faces the camera; width and colour blend from the
// first point to the last.
class LineRenderer : public Drawable {
  public:
    LineRenderer() = default;
    ENGINE_CLONEABLE(LineRenderer)

    // Points in world space, or in the object's space when useWorldSpace is off.
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPosition(int index, const glm::vec3& p) {
        if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
    }

    void Draw(WorldPass& pass) override;
};

}  // namespace engine

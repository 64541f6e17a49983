#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "game/base/CommonInheritTool.h"

namespace engine {
class Mesh;
}

namespace grove {

// A wobbling line: heights from Perlin noise scroll along the points; SetStrengh kicks the
// amplitude, which then settles back. The line is drawn as a thin ribbon by the mesh renderer on
// the same object.
class ShowLineEffect : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(ShowLineEffect)
    ShowLineEffect() = default;
    // A copy draws its own ribbon.
    ShowLineEffect(const ShowLineEffect& other);

    int PointCount = 10;
    float length = 1.0f;  // not read
    float rate = 1.0f;
    float moveSpeed = 1.0f;
    float strengh = 1.0f;
    float m_strengh = 0.0f;
    float updateTime = 0.1f;
    float m_updatetime = 0.0f;
    float time = 0.0f;
    float lineWidth = 0.05f;
    std::vector<glm::vec3> points;

    void SetStrengh(float s);
    // Standard 2-D Perlin noise mapped to 0..1.
    static float Perlin(float x, float y);

    void Start() override;
    void Update() override;
    // One frame: `elapsed` is the time since start.
    void Step(float deltaTime, float elapsed);

  private:
    void SendToLine();
    std::shared_ptr<engine::Mesh> ribbon_;
};

}  // namespace grove

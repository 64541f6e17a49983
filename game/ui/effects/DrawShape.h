#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Mesh;
class MeshRenderer;
struct Material;
class Transform;
}  // namespace engine

namespace grove {

// Flat red area markers (circle, sector, rectangle) drawn as meshes on the ground.
class DrawShape {
  public:
    // The parts of the last marker made.
    static inline std::shared_ptr<engine::Mesh> mf;
    static inline engine::Ref<engine::MeshRenderer> mr;
    static inline std::shared_ptr<engine::Material> shader;

    static engine::GameObject* DrawCircleArea(engine::Transform* parent, glm::vec3 center, float radius);
    static engine::GameObject* DrawSectorArea(engine::Transform* parent, glm::vec3 center, float angle,
                                              float radius);
    // `width` is the half-width.
    static engine::GameObject* DrawRectangleArea(engine::Transform* parent, glm::vec3 bottomMiddle,
                                                 float length, float width);
    // A triangle fan over the vertices on a new object "DetectionArea" at (0, 0.1, 0).
    static engine::GameObject* CreateMesh(const std::vector<glm::vec3>& vertices);

    static std::vector<glm::vec3> CircleVertices(const engine::Transform* parent, glm::vec3 center,
                                                 float radius);
    static std::vector<glm::vec3> SectorVertices(const engine::Transform* parent, glm::vec3 center,
                                                 float angle, float radius);
    static std::vector<glm::vec3> RectangleVertices(const engine::Transform* parent, glm::vec3 bottomMiddle,
                                                    float length, float width);
};

}  // namespace grove

#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"

namespace engine {
class Camera;
class GameObject;
class RawImage;
class Texture;
class Transform;
}  // namespace engine

namespace grove {

// A corner of the world far from the map where one camera films the models on the interface
// layer into a texture; an interface image shows it, so vehicle models can stand in panels.
// Every stage takes a corner of its own, so no camera sees another stage's models.
class ModelStage : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(ModelStage)

    static constexpr int kModelLayer = 9;
    // The resource of a stage (pool kind ObjPath).
    static constexpr const char* kPrefab = "ModelStage";

    // Set by content.
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Transform> point;

    // Where models are placed.
    engine::Transform* modelPoint() const;
    std::shared_ptr<engine::Texture> texture() const;
    // Shows what the camera films on `image`.
    void ShowOn(engine::RawImage* image) const;

    // Puts every object of `go` that carries a mesh renderer on the model layer.
    static void SetModelLayer(engine::GameObject* go);
    // A new stage from the pool, or null (logged by the pool).
    static ModelStage* Create();
    // The corner of stage number `index`.
    static glm::vec3 CornerOf(int index);

    void Awake() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    int corner_ = -1;
};

}  // namespace grove

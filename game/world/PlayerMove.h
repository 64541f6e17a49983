#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
}  // namespace engine

namespace grove {

class TouchPanel;

// The character, steered by one finger: it opens the joystick, turns toward the knob, walks
// while the finger drags (its volumes are on only then, so it harvests and collects only while
// walking) and stays inside the map. The walking speed comes from the character gains, the worn
// equipment and the Giant buff.
class PlayerMove : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(PlayerMove)

    // Float "f_speed" (blended toward the target speed), trigger "t_attack".
    engine::Ref<engine::Animator> an_player;
    // On only while walking.
    std::vector<engine::Ref<engine::Collider>> colliders;
    engine::Ref<TouchPanel> touchPanel;
    float f_movementSpeed = 0.5f;
    // Temporary extra speed factor.
    float f_effectSpeed = 0;
    bool b_move = false;
    float f_RotSpeed = 10;
    float f_SpeedAdd = 3;
    glm::vec2 TouchPoint{0.0f};
    float f_angle = 0;
    float f_speedUnit = 0;
    // The current blended speed (the animator's "f_speed").
    float f_speed = 0;
    // Ground units per second per unit of "f_speed": the pace the walk animation carries.
    float f_walkPace = 9;

    // The interface point (world position of the canvas) over `node`.
    glm::vec3 GetParticlePos(const engine::GameObject& node);
    void AddSkillAddSpeed(float time, float add);
    void UpdateRange();
    void UpdateBuff();
    // The farthest the character may be from the centre along x or z.
    float MapBound() const;

    void OnTouchDown(glm::vec2 screen, glm::vec2 uiPos);
    void OnTouchMove(glm::vec2 angle, glm::vec2 screen, glm::vec2 uiPos);
    void OnTouchUp(glm::vec2 screen, glm::vec2 uiPos);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

    PlayerMove() = default;
    // A copy keeps its settings but starts standing, without a panel or listeners.
    PlayerMove(const PlayerMove& other);

  private:
    void SetCollidersEnabled(bool enabled);
    void ClampToMap();
    engine::ListenerKey gainListener_;
    engine::ListenerKey equipListener_;
    bool listening_ = false;
};

}  // namespace grove

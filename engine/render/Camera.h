#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"

struct SDL_Rect;

namespace engine {

struct CameraView;
class Texture;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0, 0, 1};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

// A perspective camera looking along its object's forward (+z). It can follow a target with an
// offset (optionally smoothed), keep looking at a target, and shake with camera impulses; all of
// that runs in LateUpdate, so game code reads the camera where it will be drawn. Screen points are
// pixels from the top-left, y down; viewport points 0..1 from the bottom-left, y up.
class Camera : public Behaviour {
  public:
    Camera() = default;
    ENGINE_CLONEABLE(Camera)

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.45f, 0.7f, 0.85f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    // Cameras draw in increasing depth.
    float depth = 0.0f;
    // Bit per object layer.
    int cullingMask = -1;
    // Normalised viewport: x, y from the bottom-left, width, height.
    glm::vec4 rect{0, 0, 1, 1};
    // Draws into this render target instead of the screen (a RawImage can show it).
    std::shared_ptr<Texture> targetTexture;

    // Follow: the position becomes the target's plus the offset, reached over the smoothing time
    // (0 snaps). Look-at: the camera turns to the target's position plus its offset.
    Ref<Transform> follow;
    glm::vec3 followOffset{0.0f, 10.0f, -10.0f};
    float followSmoothTime = 0.0f;
    Ref<Transform> lookAt;
    glm::vec3 lookAtOffset{0.0f};
    // Whether camera impulses shake this camera, and how strongly.
    bool impulseListener = true;
    float impulseGain = 1.0f;

    void OnEnable() override;
    void OnDisable() override { Unlist(); }
    void LateUpdate() override;
    ~Camera() override { Unlist(); }

    // The enabled camera drawing to the screen with the lowest depth (the earliest enabled on a tie).
    static Camera* main();
    // Enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    // Puts the camera where following and looking at would take it, without smoothing.
    void SnapToTargets();
    // The impulse shake added to the position in the last LateUpdate.
    glm::vec3 shakeOffset() const { return state_.shake; }

    // The pixel rectangle drawn (of the screen or of the target texture), y down.
    SDL_Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // x, y in pixels; z the distance in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // The world point at screen (x, y) and distance z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    // Where the ray through a screen point meets the horizontal plane y = groundY; false when it
    // does not (looking away from it).
    bool ScreenPointToGround(const glm::vec2& screen, float groundY, glm::vec3& hit) const;

    glm::mat4 worldToCameraMatrix() const;
    // The view the renderer draws with.
    CameraView MakeView() const;

  private:
    void Unlist();
    // Run-time state that a copy starts afresh.
    struct State {
        int index = -1;
        glm::vec3 velocity{0.0f};
        glm::vec3 shake{0.0f};
        State() = default;
        State(const State&) {}
        State& operator=(const State&) { return *this; }
    } state_;
};

// A source of camera impulses: GenerateImpulse(force) shakes every listening camera along
// `velocity` times the force, fading out over `duration` seconds of game time.
class CameraImpulseSource : public Behaviour {
  public:
    ENGINE_CLONEABLE(CameraImpulseSource)
    glm::vec3 velocity{0.0f, -0.3f, 0.0f};
    float duration = 0.3f;
    float frequency = 14.0f;
    void GenerateImpulse(float force = 1.0f);
};

// The impulses in flight, shared by all cameras.
class CameraImpulse {
  public:
    static void Generate(const glm::vec3& velocity, float duration, float frequency);
    // The summed offset at game time `time`.
    static glm::vec3 Evaluate(double time);
    static int active();
};

}  // namespace engine

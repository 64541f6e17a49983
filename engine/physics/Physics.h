#pragma once
#include <glm/glm.hpp>
#include <optional>

namespace engine {

class Collider;
class Rigidbody;

// The physics world: trigger volumes in the ground plane (Box2D sensors) and simple 3-D
// motion of non-kinematic bodies. Each step moves the bodies, puts every collider where its
// transform is, and reports each new overlapping pair once (OnTriggerEnter / OnCollisionEnter
// on every behaviour of both objects, and of the object with the attached rigidbody), and each
// pair that parted (OnTriggerExit / OnCollisionExit). Colliders that are switched off or
// destroyed leave their pairs without an exit.
class Physics {
  public:
    // Sets FrameLoop::hooks().physicsStep.
    static void Install();
    static void Step(float dt);

    // Layers 0..31; pairs on ignored layer pairs never touch.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g);
    // Height of the ground that falling bodies land on (they stop there); none lets them fall.
    static std::optional<float> groundHeight();
    static void SetGroundHeight(std::optional<float> height);

    // Pairs overlapping after the last step (for diagnostics and tests).
    static int touchingPairCount();

  private:
    friend class Collider;
    friend class Rigidbody;
    static void Register(Collider* c);
    static void Unregister(Collider* c);
    static void Register(Rigidbody* r);
    static void Unregister(Rigidbody* r);
    // A collider that went live is synced by the steps until it is off and out of the world.
    static void Wake(Collider* c);
    // A rigidbody that became kinematic or stopped being so.
    static void KinematicChanged(Rigidbody* r);
};

}  // namespace engine

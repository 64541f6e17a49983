/*
 * Exercises the camera in a stepped engine: following and looking at a target, shaking from
 * impulses, and the choice of the main camera. Tests move the target or fire an impulse, step
 * frames so the camera updates, then read its position or project a world point to the screen.
 */
#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace grove::testing {
namespace {

using engine::Camera;
using engine::GameObject;

class CameraTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        target = GameObject::Create("Player");
        cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
        cam->follow = target->transform();
        cam->lookAt = target->transform();
        cam->followOffset = {0, 8, -6};
    }
    GameObject* target = nullptr;
    Camera* cam = nullptr;
};

TEST_F(CameraTest, FollowSnapsWithoutSmoothingAndLooksAtTheTarget) {
    target->transform()->SetPosition({3, 0, 4});
    StepFrames(1);
    // The offset is added to the target: (3, 0, 4) + (0, 8, -6) = (3, 8, -2).
    EXPECT_EQ(cam->transform()->position(), glm::vec3(3, 8, -2));
    glm::vec3 s = cam->WorldToScreenPoint({3, 0, 4});
    EXPECT_NEAR(s.x, engine::Screen::width() / 2.0f, 1e-3);
    EXPECT_NEAR(s.y, engine::Screen::height() / 2.0f, 1e-3);
}

TEST_F(CameraTest, SmoothedFollowLagsThenArrives) {
    cam->followSmoothTime = 0.3f;
    // Starts the camera at rest on the target, so the lag measured below comes only from the move
    // to x = 10.
    cam->SnapToTargets();
    target->transform()->SetPosition({10, 0, 0});
    StepFrames(3);
    float x = cam->transform()->position().x;
    EXPECT_GT(x, 0.1f);
    EXPECT_LT(x, 5.0f);
    // Three seconds is ten times the smooth time, enough to close the gap to within 0.01.
    AdvanceSeconds(3);
    EXPECT_NEAR(cam->transform()->position().x, 10, 1e-2);
    // The target stays in the middle of the screen once the camera has caught up.
    EXPECT_NEAR(cam->WorldToScreenPoint({10, 0, 0}).x, engine::Screen::width() / 2.0f, 0.5f);
}

TEST_F(CameraTest, ImpulseShakesThenSettlesWhereTheFollowPutsIt) {
    StepFrames(1);
    glm::vec3 rest = cam->transform()->position();
    auto* source = GameObject::Create("Shake")->AddComponent<engine::CameraImpulseSource>();
    source->GenerateImpulse(2.0f);
    // A shake can pass near the rest position on a given frame, so the largest distance over
    // twelve frames is kept.
    float largest = 0;
    for (int i = 0; i < 12; ++i) {
        StepFrames(1);
        largest = std::max(largest, glm::length(cam->transform()->position() - rest));
    }
    EXPECT_GT(largest, 0.1f);
    AdvanceSeconds(1);
    EXPECT_LT(glm::length(cam->transform()->position() - rest), 1e-4f);
    EXPECT_EQ(cam->shakeOffset(), glm::vec3(0));
    EXPECT_EQ(engine::CameraImpulse::active(), 0);  // spent impulses are let go
    // A camera that does not listen stays still.
    cam->impulseListener = false;
    source->GenerateImpulse(2.0f);
    StepFrames(3);
    EXPECT_LT(glm::length(cam->transform()->position() - rest), 1e-4f);
}

TEST_F(CameraTest, MainIsTheLowestDepthScreenCamera) {
    auto* second = GameObject::Create("UI Camera")->AddComponent<Camera>();
    second->depth = -1;
    EXPECT_EQ(Camera::main(), second);
    // Drawing into a texture rules a camera out even though its depth is still the lowest.
    second->targetTexture = engine::Texture::RenderTarget(8, 8);
    EXPECT_EQ(Camera::main(), cam);
    // With the other camera drawing to a texture, switching this one off leaves no candidate, and
    // main gives null.
    cam->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace grove::testing

// Matrices are kept between reads; every change above or on a transform must reach the
// positions read below it.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"

namespace {

using grove::testing::EngineFixture;
using namespace engine;

using TransformTest = EngineFixture;

// Components may differ by up to 1e-4, since rotations and scales leave rounding behind. A
// mismatch is reported without ending the test.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

TEST_F(TransformTest, ChangesAboveMoveTheWholeSubtree) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    mid->transform()->SetLocalPosition({1, 0, 0});
    leaf->transform()->SetLocalPosition({0, 2, 0});
    ExpectNear(leaf->transform()->position(), {1, 2, 0});  // read once, so the matrices are kept

    root->transform()->SetLocalPosition({10, 0, 0});
    ExpectNear(leaf->transform()->position(), {11, 2, 0});
    // The root's scale stretches the offset below it but not its own position: 10 + 2 * 1 = 12 in
    // x and 2 * 2 = 4 in y.
    root->transform()->SetLocalScale({2, 2, 2});
    ExpectNear(leaf->transform()->position(), {12, 4, 0});
    // A quarter turn about z takes the scaled offset (2, 4) to (-4, 2), so the leaf lands at 10 -
    // 4 = 6 and 2.
    root->transform()->SetLocalEulerAngles({0, 0, 90});
    ExpectNear(leaf->transform()->position(), {6, 2, 0});
    // SetPosition takes a world position, so mid's local one has to be worked back through the
    // root's move, turn and scale. The leaf keeps its own offset (0, 2, 0), which the root scales
    // to (0, 4, 0) and turns to (-4, 0, 0).
    mid->transform()->SetPosition({0, 0, 0});
    ExpectNear(mid->transform()->position(), {0, 0, 0});
    ExpectNear(leaf->transform()->TransformPoint({0, 0, 0}), {-4, 0, 0});
}

TEST_F(TransformTest, ReparentingTakesTheNewParentsPlacement) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* child = GameObject::Create("child", a->transform());
    a->transform()->SetLocalPosition({1, 0, 0});
    b->transform()->SetLocalPosition({0, 5, 0});
    child->transform()->SetLocalPosition({0, 0, 1});
    ExpectNear(child->transform()->position(), {1, 0, 1});

    // With false the local position (0, 0, 1) is kept, so the child jumps to b's placement plus
    // that offset.
    child->transform()->SetParent(b->transform(), false);
    ExpectNear(child->transform()->position(), {0, 5, 1});
    b->transform()->SetLocalPosition({0, 6, 0});
    ExpectNear(child->transform()->position(), {0, 6, 1});
    a->transform()->SetLocalPosition({3, 0, 0});
    ExpectNear(child->transform()->position(), {0, 6, 1});  // the old parent no longer moves it

    // With true the world position is kept: under a at (3, 0, 0) the local position becomes (-3,
    // 6, 1), and a's next move to x = 4 gives 1.
    child->transform()->SetParent(a->transform(), true);
    ExpectNear(child->transform()->position(), {0, 6, 1});
    a->transform()->SetLocalPosition({4, 0, 0});
    ExpectNear(child->transform()->position(), {1, 6, 1});
}

}  // namespace

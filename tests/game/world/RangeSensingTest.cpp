/*
 * Checks whether a target lies in a sector, a rectangle or a circle. Sector and rectangle are
 * measured from the owner's position and facing, the circle from a centre that is passed in.
 * Targets are placed by distance and angle just inside and outside each border.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "game/world/RangeSensing.h"

namespace grove {
namespace {

class RangeSensingTest : public testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        sensing = engine::GameObject::Create("owner")->AddComponent<RangeSensing>();
        // Facing +x, so "ahead" is not the default axis.
        sensing->transform()->SetPosition({2, 0, 3});
        // A quarter turn about y, away from the origin, exposes code that ignores the owner's
        // rotation or position.
        sensing->transform()->SetEulerAngles({0, 90, 0});
        target = engine::GameObject::Create("target")->transform();
    }
    // Puts the target `distance` away at `degrees` from the owner's facing, to its right.
    void Place(float distance, float degrees) {
        // Splits the distance into a part ahead (cosine) and a part sideways (sine). At 0 degrees
        // and distance 5 the target stands at (7, 0, 3).
        glm::vec3 forward = sensing->transform()->forward(), right = sensing->transform()->right();
        float t = glm::radians(degrees);
        target->SetPosition(sensing->transform()->position() +
                            (forward * std::cos(t) + right * std::sin(t)) * distance);
    }
    RangeSensing* sensing = nullptr;
    engine::Transform* target = nullptr;
};

TEST_F(RangeSensingTest, SectorHoldsWhatLiesWithinHalfItsOpening) {
    using R = RangeSensing::RangeType;
    // An opening of 90 reaches 45 degrees to each side, so 44 is in and 46 is out.
    Place(5, 44);
    EXPECT_TRUE(sensing->DoRangeSensing(*target, R::Sector, 90, 10, {}));
    Place(5, 46);
    EXPECT_FALSE(sensing->DoRangeSensing(*target, R::Sector, 90, 10, {}));
    Place(10.5f, 0);
    EXPECT_FALSE(sensing->DoRangeSensing(*target, R::Sector, 90, 10, {})) << "beyond the reach";
    // At distance zero there is no direction to measure an angle from, so this case needs an
    // answer of its own.
    Place(0, 0);
    EXPECT_TRUE(sensing->DoRangeSensing(*target, R::Sector, 90, 10, {})) << "on the owner counts as ahead";
}

TEST_F(RangeSensingTest, RectangleIsABoxAheadAndCircleNeedsItsCentre) {
    using R = RangeSensing::RangeType;
    struct Case {
        float distance, degrees;
        bool inside;
    };
    // Half-width 4, length 10 ahead.
    for (Case c : {Case{9.9f, 0, true}, Case{10.1f, 0, false}, Case{5, 180, false}, Case{5, 38, true},
                   Case{5, 60, false}}) {
        // At distance 5, 38 degrees is about 3.1 sideways and fits the half-width of 4; 60 degrees
        // is about 4.3 and does not. 180 degrees is behind the owner.
        Place(c.distance, c.degrees);
        EXPECT_EQ(sensing->AttactRangeSensing(*target), c.inside) << c.distance << " at " << c.degrees;
    }
    target->SetPosition({20, 0, 20});
    // Without a centre the circle holds nothing; it does not fall back to the owner.
    EXPECT_FALSE(sensing->DoRangeSensing(*target, R::Circle, 0, 3, std::nullopt));
    // The offset of (2, 1) is about 2.24 long, within the radius of 3.
    EXPECT_TRUE(sensing->DoRangeSensing(*target, R::Circle, 0, 3, glm::vec3(18, 0, 19)));
    EXPECT_FALSE(sensing->DoRangeSensing(*target, R::Circle, 0, 3, glm::vec3(2, 0, 3)))
        << "not around the owner";
}

}  // namespace
}  // namespace grove

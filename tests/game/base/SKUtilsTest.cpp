/*
 * Checks the static helpers of SKUtils group by group: placing UI elements over world objects,
 * percent rolls and random picks, click and haptic throttles, slow motion, calendar dates, and
 * angle, launch and mesh arithmetic. The cases share an engine fixture whose clock and frames are
 * moved by hand, so throttles and dates do not depend on how fast the machine runs. Where a helper
 * is random, a test either counts many rolls or checks a property that holds for any outcome.
 */
#include "game/base/SKUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/base/SKUtilsStore.h"

namespace grove {
namespace {

class SKUtilsTest : public testing::EngineFixture {};

TEST_F(SKUtilsTest, WorldToUguiIsRelativeToTheScreenCentre) {
    auto* cameraObject = engine::GameObject::Create("camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* target = engine::GameObject::Create("target");
    // Straight ahead of a camera left in its initial pose, so the object projects onto the middle
    // of the screen and must map to (0, 0) whatever the panel's size.
    target->transform()->SetPosition({0, 0, 10});
    auto* panel = engine::GameObject::CreateWith<engine::RectTransform>("panel");
    auto* rect = static_cast<engine::RectTransform*>(panel->transform());
    rect->SetSizeDelta({1080, 1920});
    glm::vec2 centre = SKUtils::WorldToUgui(*target, *rect, *camera);
    EXPECT_NEAR(centre.x, 0, 1e-3);
    EXPECT_NEAR(centre.y, 0, 1e-3);
    // Only the sign is checked here, as the distance moved depends on the field of view and the
    // screen's shape.
    target->transform()->SetPosition({3, 0, 10});
    EXPECT_GT(SKUtils::WorldToUgui(*target, *rect, *camera).x, 0);
}

TEST_F(SKUtilsTest, WorldToUguiPutsAnElementOverTheObjectOnScreen) {
    engine::Screen::SetSize(540, 960);
    auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({1, 6, -4});
    camera->transform()->LookAt({0, 0, 8});
    auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    // No frame runs in this test, so the root rect is brought up to date by hand before the panel
    // serves as the frame of reference.
    canvasObject->AddComponent<engine::Canvas>()->UpdateRootRect();
    auto* panel = static_cast<engine::RectTransform*>(canvasObject->transform());
    auto* point = engine::GameObject::CreateWith<engine::RectTransform>("point", panel)->transform();
    auto* target = engine::GameObject::Create("target");
    // Above, below, left and right of the screen centre: the element lands where the camera shows
    // the object, so up stays up.
    for (glm::vec3 at :
         {glm::vec3(0, 0, 8), glm::vec3(3, 2, 10), glm::vec3(-2, -1, 12), glm::vec3(1, 3, 5)}) {
        target->transform()->SetPosition(at);
        // A round trip: the result becomes a local position under the panel, is turned back into
        // screen pixels, and must agree within half a pixel with the camera's own projection of
        // the object.
        point->SetLocalPosition({SKUtils::WorldToUgui(*target, *panel, *camera), 0});
        glm::vec2 shown = engine::RectTransformUtility::WorldToScreenPoint(point->position());
        glm::vec3 expected = camera->WorldToScreenPoint(at);
        EXPECT_NEAR(shown.x, expected.x, 0.5f) << at.x << "," << at.y << "," << at.z;
        EXPECT_NEAR(shown.y, expected.y, 0.5f) << at.x << "," << at.y << "," << at.z;
    }
}

TEST_F(SKUtilsTest, ThePercentTest) {
    int zero = 0, fifty = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        zero += SKUtils::Random(0.0f);
        fifty += SKUtils::Random(50.0f);
        ASSERT_TRUE(SKUtils::Random(100.0f));
        ASSERT_TRUE(SKUtils::Random(99.0f));
        ASSERT_FALSE(SKUtils::Random(-1.0f));
    }
    // The limits fit a roll of 100 whole numbers compared inclusively: a chance of 0 still hits 1
    // time in 100, 50 hits 51 times, 99 cannot miss and -1 cannot hit. With 20000 rolls both
    // tolerances exceed five standard deviations, so a chance failure is very unlikely.
    EXPECT_NEAR(zero / static_cast<double>(n), 0.01, 0.004);
    EXPECT_NEAR(fifty / static_cast<double>(n), 0.51, 0.02);
}

TEST_F(SKUtilsTest, RandomChoices) {
    // An empty list gives the element type's zero value instead of failing.
    EXPECT_EQ(SKUtils::Random(std::vector<int>{}), 0);
    std::vector<int> items{1, 2, 3, 4, 5};
    auto shuffled = SKUtils::RandomList(items);
    // Sorting removes the random order, so equality shows that nothing was lost or repeated in the
    // shuffle.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, items);
    auto three = SKUtils::RandomList(items, 3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_NE(three[0], three[1]);
    EXPECT_NE(three[1], three[2]);
    // Asking for 9 out of 5 gives all five, with no padding and no repeats to fill the count.
    EXPECT_EQ(SKUtils::RandomList(items, 9).size(), 5u);
    for (int i = 0; i < 100; ++i) {
        // The vector is read as a range, x the lower bound and y the upper.
        float f = SKUtils::Random(glm::vec2(2, 3));
        ASSERT_GE(f, 2);
        ASSERT_LE(f, 3);
    }
}

TEST_F(SKUtilsTest, CanClickRunsOnRealTime) {
    EXPECT_TRUE(SKUtils::CanClick("k", 0.5f));
    AdvanceSeconds(0.3);
    EXPECT_FALSE(SKUtils::CanClick("k", 0.5f));
    AdvanceSeconds(0.3);  // 0.6 s after the first call: the refused call stored nothing
    EXPECT_TRUE(SKUtils::CanClick("k", 0.5f));
    // Each key has its own window, so the click just accepted for "k" does not hold back "other".
    EXPECT_TRUE(SKUtils::CanClick("other", 0.5f));
    // The game's time scale does not slow it.
    engine::Time::SetTimeScale(0);
    AdvanceSeconds(0.55);
    EXPECT_TRUE(SKUtils::CanClick("k", 0.5f));
    EXPECT_TRUE(SKUtils::CanClick(0.5f));
    // The overload without a key shares the window of "_click_default_", so the call just above
    // makes this one fail.
    EXPECT_FALSE(SKUtils::CanClick("_click_default_", 0.5f));
}

TEST_F(SKUtilsTest, AtMostOneHapticImpactPerFiftyMilliseconds) {
    std::vector<SKUtils::TapticImpactType> impacts;
    // The hook is static and captures a local by reference, so it has to be cleared before the
    // test returns.
    SKUtils::tapticImpactHook = [&](SKUtils::TapticImpactType t) { impacts.push_back(t); };
    SKUtils::TapticImpact(SKUtils::TapticImpactType::Medium);
    engine::Clock::Advance(std::chrono::milliseconds(20));
    SKUtils::TapticImpact(SKUtils::TapticImpactType::Heavy);
    EXPECT_EQ(impacts.size(), 1u);
    // Now 60 ms after Medium but only 40 ms after the dropped Heavy. Light gets through only
    // because a dropped impact does not restart the 50 ms window.
    engine::Clock::Advance(std::chrono::milliseconds(40));
    SKUtils::TapticImpact(SKUtils::TapticImpactType::Light);
    ASSERT_EQ(impacts.size(), 2u);
    EXPECT_EQ(impacts[1], SKUtils::TapticImpactType::Light);
    SKUtils::tapticImpactHook = nullptr;
}

TEST_F(SKUtilsTest, TimeSlowScalesThePhysicsStepAlong) {
    engine::Tweens::Install();
    SKUtils::TimeSlow(0.5f);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    // The step shrinks with the scale, 0.02 * 0.5 = 0.01, so physics still takes 50 steps per real
    // second and slow motion stays smooth.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.01f);
    SKUtils::TimeSlow(0.0f, 0.5f, 0.2f, true);  // the tween runs on real time, so it ends at scale 0
    AdvanceSeconds(1.0);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(engine::Time::fixedDeltaTime(), 0.0f);
    SKUtils::TimeSlow(1.0f);
}

TEST_F(SKUtilsTest, WeekAndMonthDates) {
    struct Case {
        int day, hour;  // March 2026: the 11th is a Wednesday, the 15th a Sunday, the 9th a Monday
        const char* sunday;
        const char* monday;
    };
    // Sunday closes the week, so the 15th still maps back to Monday the 9th. The Sunday result is
    // the last second of its day, while the Monday result keeps the current time of day: the 11th
    // at 15:00 gives the 9th at 15:00.
    for (Case c : {Case{11, 15, "2026-03-15 23:59:59", "2026-03-09 15:00:00"},
                   Case{15, 16, "2026-03-15 23:59:59", "2026-03-09 16:00:00"},
                   Case{9, 8, "2026-03-15 23:59:59", "2026-03-09 08:00:00"},
                   Case{14, 10, "2026-03-15 23:59:59", "2026-03-09 10:00:00"}}) {
        engine::Clock::Set(engine::Clock::FromLocal(2026, 3, c.day, c.hour, 0, 0));
        EXPECT_EQ(engine::Clock::Format(SKUtils::GetThisWeekSunday()), c.sunday) << c.day;
        EXPECT_EQ(engine::Clock::Format(SKUtils::GetThisWeekMonday()), c.monday) << c.day;
    }
    // A week that crosses a month and a year.
    engine::Clock::Set(engine::Clock::FromLocal(2026, 12, 29, 9, 30, 0));
    // 29 December 2026 is a Tuesday, so its Sunday falls in the next year. The first of the month
    // keeps the time of day, 09:30.
    EXPECT_EQ(engine::Clock::Format(SKUtils::GetThisWeekSunday()), "2027-01-03 23:59:59");
    EXPECT_EQ(engine::Clock::Format(SKUtils::GetThisMonthFirstDay()), "2026-12-01 09:30:00");
}

TEST_F(SKUtilsTest, AngleMinIsSignedByTheSideOfTheTarget) {
    glm::vec3 forward(0, 0, 1);
    EXPECT_NEAR(SKUtils::AngleMin(forward, {0, 0, 0}, {1, 0, 0}), 90, 1e-4);
    EXPECT_NEAR(SKUtils::AngleMin(forward, {0, 0, 0}, {-1, 0, 0}), -90, 1e-4);
    // Directly behind, neither side is nearer; the result is +180, not -180.
    EXPECT_NEAR(SKUtils::AngleMin(forward, {0, 0, 0}, {0, 0, -3}), 180, 1e-4);
    // The angle is taken to the offset between the points, (1, 0, 1), not to the target's own
    // position.
    EXPECT_NEAR(SKUtils::AngleMin(forward, {2, 0, 2}, {3, 0, 3}), 45, 1e-4);
    // With both points equal there is no direction to measure, and the answer is 0 rather than
    // NaN.
    EXPECT_EQ(SKUtils::AngleMin(forward, {1, 0, 1}, {1, 0, 1}), 0);
}

TEST_F(SKUtilsTest, ParabolaLaunchReachesItsTarget) {
    glm::vec3 from(0, 2, 0), to(4, 0, -6), g(0, -9.81f, 0);
    float t = 1.0f;
    // With t = 1 the velocity that fits is to - from - g / 2 = (4, 2.905, -6); the next line flies
    // it with the constant acceleration formula.
    glm::vec3 v = SKUtils::RigParabola(from, to, t, g);
    glm::vec3 landed = from + v * t + 0.5f * g * t * t;
    EXPECT_NEAR(glm::length(landed - to), 0, 1e-4);
    // Two angles reach the same range: sin(2a) = 9.81 * 10 / 400 = 0.245 gives about 7.1 and 82.9
    // degrees, which add up to 90.
    float low = SKUtils::AngleParabola({0, 0, 0}, {10, 0, 0}, 20, false, 9.81f);
    float high = SKUtils::AngleParabola({0, 0, 0}, {10, 0, 0}, 20, true, 9.81f);
    EXPECT_LT(low, 45);
    EXPECT_GT(high, 45);
    EXPECT_NEAR(low + high, 90, 1e-3);
    // At speed 5 the longest range is 25 / 9.81, about 2.5, so 100 is out of reach and the angle
    // of greatest range comes back.
    EXPECT_EQ(SKUtils::AngleParabola({0, 0, 0}, {100, 0, 0}, 5, true, 9.81f), 45);
}

TEST_F(SKUtilsTest, SmallGeometry) {
    auto circle = SKUtils::CreateCircleCollider(2, 8);
    // Eight points plus the first three again, so that indexes 8 to 10 repeat 0 to 2. Points start
    // at +y and index 2 is a quarter turn on, at +x.
    ASSERT_EQ(circle.size(), 11u);
    EXPECT_NEAR(circle[0].y, 2, 1e-5);
    EXPECT_NEAR(circle[2].x, 2, 1e-5);
    EXPECT_EQ(circle[8], circle[0]);
    EXPECT_EQ(circle[10], circle[2]);
    EXPECT_NEAR(SKUtils::CalculateVolume({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 1.0f / 6.0f, 1e-6);
    glm::vec3 turned = SKUtils::V3RotateAround({1, 0, 0}, 90, {0, 1, 0});
    EXPECT_NEAR(turned.z, -1, 1e-5);
    EXPECT_EQ(SKUtils::ColorHx16toRGB("#FF0000"), glm::vec4(1, 0, 0, 1));
    // Text that is not a colour gives opaque blue instead of an error.
    EXPECT_EQ(SKUtils::ColorHx16toRGB("red?"), glm::vec4(0, 0, 1, 1));
    EXPECT_TRUE(SKUtils::ContainsNaN({0, std::nanf(""), 0}));
    EXPECT_FALSE(SKUtils::ContainsNaN({0, INFINITY, 0}));
    double n = 0;
    int p = 0;
    SKUtils::ToScientificCount(12345, n, p);
    EXPECT_EQ(p, 4);
    EXPECT_NEAR(n, 1.2345, 1e-12);
    EXPECT_NEAR(SKUtils::AngleMax({0, 0, 0}, {0, 0, 1}, {0, 0, 2}), 180, 1e-4);
    // The absolute value accepts either sign, since the sign of a summed volume depends on which
    // way the triangles are wound.
    EXPECT_NEAR(std::abs(SKUtils::CalculateSumVolume(*engine::Mesh::Box({2, 3, 4}))), 24, 1e-3);
}

}  // namespace
}  // namespace grove

#include "game/base/SKUtils.h"
#include "game/config/SKUtilsText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/base/SKUtilsStore.h"
#include "game/config/ConfigManager.h"
#include "game/services/OrbUtils.h"

namespace grove {
namespace {

class SKUtilsTest : public testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::Clear();
        OrbUtils::SetLanguage("english");
        engine::Resources::RegisterText(
            ConfigManager::ResourcePath("StringTemplate"),
            "@time_d_h%^%{0}d {1}h%-%@time_h_m%^%{0}h {1}m%-%@time_m_s%^%{0}m {1}s%-%"
            "@time_s%^%{0}s%-%@hello%^%Hi|||Hello|||Hey%-%@lines%^%a\\nb%-%"
            "@Level%^%Unlocks at Lv.{0}%-%@bad%^%{0:D2} left");
    }
    void TearDown() override {
        engine::Resources::Clear();
        OrbUtils::SetLanguage("");
        EngineFixture::TearDown();
    }
};

TEST_F(SKUtilsTest, RandomStringPicksEachVariantAlike) {
    EXPECT_EQ(SKUtils::RandomString("plain", true), "plain");
    EXPECT_EQ(SKUtils::RandomString("a|||b", false), "a|||b");
    std::map<std::string, int> seen;
    for (int i = 0; i < 3000; ++i) ++seen[SKUtils::RandomString("a|||b|||c", true)];
    ASSERT_EQ(seen.size(), 3u);
    for (auto& [variant, n] : seen) EXPECT_NEAR(n, 1000, 120) << variant;
}

TEST_F(SKUtilsTest, TextsFromTheTable) {
    EXPECT_EQ(SKUtils::TextFromTemp("@lines", false), "a\nb");
    EXPECT_EQ(SKUtils::TextFromTemp("@missing", false), "@missing");
    std::string hello = SKUtils::TextFromTemp("@hello", true);
    EXPECT_TRUE(hello == "Hi" || hello == "Hello" || hello == "Hey") << hello;
    EXPECT_EQ(SKUtils::TextTempFormat("@Level", 12), "Unlocks at Lv.12");
    EXPECT_EQ(SKUtils::TextTempFormat("@missing", 12), "@missing");
    // A format the formatter cannot read is shown as it is, never thrown.
    EXPECT_EQ(SKUtils::TextTempFormat("@bad", 3), "{0:D2} left");
    EXPECT_EQ(SKUtils::Format("{0} of {1}", 3), "{0} of {1}");
}

TEST_F(SKUtilsTest, TextsOnWidgets) {
    auto* labelled = engine::GameObject::Create("label");
    auto* text = labelled->AddComponent<engine::Text>();
    auto* bare = engine::GameObject::Create("bare");

    SKUtils::SetTextFromTemp(labelled, "@lines", false);
    EXPECT_EQ(text->text, "a\nb");
    SKUtils::SetTextFromTemp(labelled, "@missing", false);  // the object form leaves the text alone
    EXPECT_EQ(text->text, "a\nb");
    SKUtils::SetTextFromTemp(text, "@missing", false);  // the widget form shows the key
    EXPECT_EQ(text->text, "@missing");
    SKUtils::SetText(labelled, "x\\ny", false);
    EXPECT_EQ(text->text, "x\ny");
    SKUtils::SetTextTempFormat(text, "@Level", 7);
    EXPECT_EQ(text->text, "Unlocks at Lv.7");
    SKUtils::SetTimeText(text, 61);
    EXPECT_EQ(text->text, "01:01");
    SKUtils::SetTimeText(text, "{0} left", 61);
    EXPECT_EQ(text->text, "1m 1s left");
    SKUtils::SetNumberText(text, 1500, "");
    EXPECT_EQ(text->text, "1.5K");
    SKUtils::SetText(bare, "ignored", false);
    SKUtils::SetTextFromTemp(bare, "@lines", false);
    SKUtils::SetTextTempFormat(nullptr, "@Level", 7);
    EXPECT_EQ(bare->GetComponent<engine::Text>(), nullptr);
}

TEST_F(SKUtilsTest, WorldToUguiIsRelativeToTheScreenCentre) {
    auto* cameraObject = engine::GameObject::Create("camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* target = engine::GameObject::Create("target");
    target->transform()->SetPosition({0, 0, 10});
    auto* panel = engine::GameObject::CreateWith<engine::RectTransform>("panel");
    auto* rect = static_cast<engine::RectTransform*>(panel->transform());
    rect->SetSizeDelta({1080, 1920});
    glm::vec2 centre = SKUtils::WorldToUgui(*target, *rect, *camera);
    EXPECT_NEAR(centre.x, 0, 1e-3);
    EXPECT_NEAR(centre.y, 0, 1e-3);
    target->transform()->SetPosition({3, 0, 10});
    EXPECT_GT(SKUtils::WorldToUgui(*target, *rect, *camera).x, 0);
}

TEST_F(SKUtilsTest, WorldToUguiPutsAnElementOverTheObjectOnScreen) {
    engine::Screen::SetSize(540, 960);
    auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({1, 6, -4});
    camera->transform()->LookAt({0, 0, 8});
    auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvasObject->AddComponent<engine::Canvas>()->UpdateRootRect();
    auto* panel = static_cast<engine::RectTransform*>(canvasObject->transform());
    auto* point = engine::GameObject::CreateWith<engine::RectTransform>("point", panel)->transform();
    auto* target = engine::GameObject::Create("target");
    // Above, below, left and right of the screen centre: the element lands where the camera shows
    // the object, so up stays up.
    for (glm::vec3 at :
         {glm::vec3(0, 0, 8), glm::vec3(3, 2, 10), glm::vec3(-2, -1, 12), glm::vec3(1, 3, 5)}) {
        target->transform()->SetPosition(at);
        point->SetLocalPosition({SKUtils::WorldToUgui(*target, *panel, *camera), 0});
        glm::vec2 shown = engine::RectTransformUtility::WorldToScreenPoint(point->position());
        glm::vec3 expected = camera->WorldToScreenPoint(at);
        EXPECT_NEAR(shown.x, expected.x, 0.5f) << at.x << "," << at.y << "," << at.z;
        EXPECT_NEAR(shown.y, expected.y, 0.5f) << at.x << "," << at.y << "," << at.z;
    }
}

TEST_F(SKUtilsTest, FixedCountdownText) {
    struct Case {
        double seconds;
        const char* text;
    };
    for (Case c : {Case{59.9, "00:59"}, Case{60, "01:00"}, Case{3599, "59:59"}, Case{3600, "01:00"},
                   Case{25 * 3600, "01:01"}, Case{0, "00:00"}, Case{-5, "00:00"}, Case{0.4, "00:00"},
                   Case{59.9996, "01:00"}, Case{100 * 86400.0, "100:00"}, Case{std::nan(""), "00:00"}}) {
        EXPECT_EQ(SKUtils::TimeText(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(SKUtilsTest, CountdownTextWithTableFormats) {
    struct Case {
        double seconds;
        const char* text;
    };
    for (Case c :
         {Case{0, "in 00h 00m"}, Case{-1, "in 00h 00m"}, Case{42, "in 42s"}, Case{59.9, "in 59s"},
          Case{61, "in 1m 1s"}, Case{3600, "in 1h 0m"}, Case{2 * 86400 + 5 * 3600 + 59, "in 2d 5h"}}) {
        EXPECT_EQ(SKUtils::TimeText("in {0}", c.seconds), c.text) << c.seconds;
    }
}

TEST_F(SKUtilsTest, NumberText) {
    EXPECT_EQ(SKUtils::NumberText(999, ""), "999");
    EXPECT_EQ(SKUtils::NumberText(1500, ""), "1.5K");
    EXPECT_EQ(SKUtils::NumberText(2500000, ""), "2.5M");
    EXPECT_EQ(SKUtils::NumberText(3.2e9f, "x{0}"), "x3.2B");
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
    EXPECT_NEAR(zero / static_cast<double>(n), 0.01, 0.004);
    EXPECT_NEAR(fifty / static_cast<double>(n), 0.51, 0.02);
}

TEST_F(SKUtilsTest, RandomChoices) {
    EXPECT_EQ(SKUtils::Random(std::vector<int>{}), 0);
    std::vector<int> items{1, 2, 3, 4, 5};
    auto shuffled = SKUtils::RandomList(items);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, items);
    auto three = SKUtils::RandomList(items, 3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_NE(three[0], three[1]);
    EXPECT_NE(three[1], three[2]);
    EXPECT_EQ(SKUtils::RandomList(items, 9).size(), 5u);
    for (int i = 0; i < 100; ++i) {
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
    EXPECT_TRUE(SKUtils::CanClick("other", 0.5f));
    // The game's time scale does not slow it.
    engine::Time::SetTimeScale(0);
    AdvanceSeconds(0.55);
    EXPECT_TRUE(SKUtils::CanClick("k", 0.5f));
    EXPECT_TRUE(SKUtils::CanClick(0.5f));
    EXPECT_FALSE(SKUtils::CanClick("_click_default_", 0.5f));
}

TEST_F(SKUtilsTest, AtMostOneHapticImpactPerFiftyMilliseconds) {
    std::vector<SKUtils::TapticImpactType> impacts;
    SKUtils::tapticImpactHook = [&](SKUtils::TapticImpactType t) { impacts.push_back(t); };
    SKUtils::TapticImpact(SKUtils::TapticImpactType::Medium);
    engine::Clock::Advance(std::chrono::milliseconds(20));
    SKUtils::TapticImpact(SKUtils::TapticImpactType::Heavy);
    EXPECT_EQ(impacts.size(), 1u);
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
    EXPECT_EQ(engine::Clock::Format(SKUtils::GetThisWeekSunday()), "2027-01-03 23:59:59");
    EXPECT_EQ(engine::Clock::Format(SKUtils::GetThisMonthFirstDay()), "2026-12-01 09:30:00");
}

TEST_F(SKUtilsTest, AngleMinIsSignedByTheSideOfTheTarget) {
    glm::vec3 forward(0, 0, 1);
    EXPECT_NEAR(SKUtils::AngleMin(forward, {0, 0, 0}, {1, 0, 0}), 90, 1e-4);
    EXPECT_NEAR(SKUtils::AngleMin(forward, {0, 0, 0}, {-1, 0, 0}), -90, 1e-4);
    EXPECT_NEAR(SKUtils::AngleMin(forward, {0, 0, 0}, {0, 0, -3}), 180, 1e-4);
    EXPECT_NEAR(SKUtils::AngleMin(forward, {2, 0, 2}, {3, 0, 3}), 45, 1e-4);
    EXPECT_EQ(SKUtils::AngleMin(forward, {1, 0, 1}, {1, 0, 1}), 0);
}

TEST_F(SKUtilsTest, ParabolaLaunchReachesItsTarget) {
    glm::vec3 from(0, 2, 0), to(4, 0, -6), g(0, -9.81f, 0);
    float t = 1.0f;
    glm::vec3 v = SKUtils::RigParabola(from, to, t, g);
    glm::vec3 landed = from + v * t + 0.5f * g * t * t;
    EXPECT_NEAR(glm::length(landed - to), 0, 1e-4);
    float low = SKUtils::AngleParabola({0, 0, 0}, {10, 0, 0}, 20, false, 9.81f);
    float high = SKUtils::AngleParabola({0, 0, 0}, {10, 0, 0}, 20, true, 9.81f);
    EXPECT_LT(low, 45);
    EXPECT_GT(high, 45);
    EXPECT_NEAR(low + high, 90, 1e-3);
    EXPECT_EQ(SKUtils::AngleParabola({0, 0, 0}, {100, 0, 0}, 5, true, 9.81f), 45);
}

TEST_F(SKUtilsTest, SmallGeometry) {
    auto circle = SKUtils::CreateCircleCollider(2, 8);
    ASSERT_EQ(circle.size(), 11u);
    EXPECT_NEAR(circle[0].y, 2, 1e-5);
    EXPECT_NEAR(circle[2].x, 2, 1e-5);
    EXPECT_EQ(circle[8], circle[0]);
    EXPECT_EQ(circle[10], circle[2]);
    EXPECT_NEAR(SKUtils::CalculateVolume({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 1.0f / 6.0f, 1e-6);
    glm::vec3 turned = SKUtils::V3RotateAround({1, 0, 0}, 90, {0, 1, 0});
    EXPECT_NEAR(turned.z, -1, 1e-5);
    EXPECT_EQ(SKUtils::ColorHx16toRGB("#FF0000"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(SKUtils::ColorHx16toRGB("red?"), glm::vec4(0, 0, 1, 1));
    EXPECT_TRUE(SKUtils::ContainsNaN({0, std::nanf(""), 0}));
    EXPECT_FALSE(SKUtils::ContainsNaN({0, INFINITY, 0}));
    double n = 0;
    int p = 0;
    SKUtils::ToScientificCount(12345, n, p);
    EXPECT_EQ(p, 4);
    EXPECT_NEAR(n, 1.2345, 1e-12);
    EXPECT_NEAR(SKUtils::AngleMax({0, 0, 0}, {0, 0, 1}, {0, 0, 2}), 180, 1e-4);
    EXPECT_NEAR(std::abs(SKUtils::CalculateSumVolume(*engine::Mesh::Box({2, 3, 4}))), 24, 1e-3);
}

}  // namespace
}  // namespace grove

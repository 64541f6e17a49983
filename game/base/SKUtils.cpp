/*
 * Gathers free helper functions for click limits, time scale, calendar dates, angles and throws,
 * screen conversion, mesh volume and number scaling. They are mainly pure calculations; the click
 * map, the haptic countdown and the engine's time scale are the state that outlasts a call. The
 * angle helpers work in degrees and take the sign of a turn from the y part of a cross product,
 * that is, as seen along the vertical axis.
 */
#include "game/base/SKUtils.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/base/GamePlayerPrefs.h"

namespace grove::SKUtils {
namespace {

// Time of the last accepted click for each key. The transparent comparison lets find take a
// string_view without building a string.
std::map<std::string, double, std::less<>>& CanClickTimes() {
    static std::map<std::string, double, std::less<>> s_canClickLastTimeMap;
    static const bool registered = [] {
        engine::Statics::OnReset([] { s_canClickLastTimeMap.clear(); });
        return true;
    }();
    (void)registered;
    return s_canClickLastTimeMap;
}

}  // namespace

bool Random(float probability) {
    return static_cast<float>(engine::Random::Range(0, 100)) <= probability;
}

float Random(glm::vec2 range) {
    return engine::Random::Range(range.x, range.y);
}

// The first click of a key passes. A refused click does not restart the wait: with t = 0.5 and a
// click accepted at 10.0, one at 10.4 is refused and one at 10.6 passes.
bool CanClick(std::string_view key, float t) {
    auto& times = CanClickTimes();
    double now = engine::Time::realtimeAsDouble();
    auto it = times.find(key);
    if (it == times.end()) {
        times.emplace(std::string(key), now);
        return true;
    }
    if (now - it->second > t) {
        it->second = now;
        return true;
    }
    return false;
}

bool CanClick(float t) {
    // Callers without a key share this one, so a click accepted for one of them holds back the
    // others.
    return CanClick("_click_default_", t);
}

void TapticImpact(TapticImpactType tapticImpactType) {
    if (GamePlayerPrefs::IsCountdown("TapticImpact", 5)) return;
    if (tapticImpactHook) tapticImpactHook(tapticImpactType);
    // Calls within the next 0.05 s return early, which limits bursts. The countdown starts even
    // when no hook is set.
    GamePlayerPrefs::SetCountdown("TapticImpact", 0.05);
}

void TimeSlow(float scale) {
    engine::Time::SetTimeScale(scale);
    // The physics step shrinks with the time scale, so the number of steps per real second stays
    // the same: a scale of 0.5 gives a step of 0.01.
    engine::Time::state().fixedDeltaTime = engine::Time::timeScale() * 0.02f;
}

// Moves the time scale from its current value to `from`, which is the end value here. The tween
// runs on unscaled time, so the slowdown it causes does not stretch it. With `kill`, an earlier
// tween of the same id is stopped first, so that two don't write the scale in turn.
void TimeSlow(float from, float tweentime, float delay, bool kill) {
    if (kill) engine::Tweens::Kill("TimeSlow");
    engine::Tweens::To<float>([] { return engine::Time::timeScale(); }, [](float scale) { TimeSlow(scale); },
                              from, tweentime)
        .SetEase(engine::Ease::Linear)
        .SetDelay(delay)
        .SetUpdate(true)
        .SetId("TimeSlow");
}

engine::Clock::time_point GetThisWeekSunday() {
    auto now = engine::Clock::ToLocal(engine::Clock::Now());
    // Weekday 0 is Sunday, the last day of the week here: Wednesday (3) gives 4 days forward,
    // Sunday gives 0. The day may run past the end of the month, and FromLocal has to carry it
    // over.
    int forward = (7 - now.weekday) % 7;
    return engine::Clock::FromLocal(now.year, now.month, now.day + forward, 23, 59, 59);
}

engine::Clock::time_point GetThisWeekMonday() {
    auto moment = engine::Clock::Now();
    auto now = engine::Clock::ToLocal(moment);
    // Days since Monday: Monday (1) gives 0, Wednesday (3) gives 2, Sunday (0) gives 6.
    int back = (now.weekday + 6) % 7;
    // The part of a second that the local fields drop; adding it back keeps the exact time of day.
    auto fraction =
        moment - engine::Clock::FromLocal(now.year, now.month, now.day, now.hour, now.minute, now.second);
    return engine::Clock::FromLocal(now.year, now.month, now.day - back, now.hour, now.minute, now.second) +
           fraction;
}

engine::Clock::time_point GetThisMonthFirstDay() {
    auto moment = engine::Clock::Now();
    auto now = engine::Clock::ToLocal(moment);
    auto fraction =
        moment - engine::Clock::FromLocal(now.year, now.month, now.day, now.hour, now.minute, now.second);
    return engine::Clock::FromLocal(now.year, now.month, 1, now.hour, now.minute, now.second) + fraction;
}

// Signed angle from `direction` to the line from `postion` to `target`. The size is measured in
// 3D, the sign on the ground plane: from (0,0,1), a target towards +x gives 90 and one towards -x
// gives -90. A zero-length vector gives 0.
float AngleMin(glm::vec3 direction, glm::vec3 postion, glm::vec3 target) {
    glm::vec3 d = target - postion;
    double lengths = std::sqrt(static_cast<double>(glm::dot(direction, direction)) * glm::dot(d, d));
    if (lengths < 1e-15) return 0;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    double cosine = std::clamp(glm::dot(direction, d) / lengths, -1.0, 1.0);
    float angle = static_cast<float>(glm::degrees(std::acos(cosine)));
    return direction.z * d.x - direction.x * d.z < 0 ? -angle : angle;
}

// Start velocity that reaches `topoint` after `dynamics` seconds, which must not be 0. Only the y
// part of gravity counts: 10 units along x in 2 s with gravity -9.81 gives (5, 9.81, 0).
glm::vec3 RigParabola(glm::vec3 formpoint, glm::vec3 topoint, float dynamics, glm::vec3 gravity) {
    glm::vec3 d = topoint - formpoint;
    return {d.x / dynamics, d.y / dynamics - 0.5f * gravity.y * dynamics, d.z / dynamics};
}

glm::vec3 RigParabola(glm::vec3 formpoint, glm::vec3 topoint, float dynamics) {
    return RigParabola(formpoint, topoint, dynamics, engine::Physics::gravity());
}

// The result is measured from the centre of the screen and scaled to the rect: on a 1920x1080
// screen with a rect of that size, pixel (1440, 270) becomes (480, 270).
glm::vec2 WorldToUgui(const engine::GameObject& worldObj, const engine::RectTransform& rect,
                      const engine::Camera& camera) {
    glm::vec3 screen = camera.WorldToScreenPoint(worldObj.transform()->position());
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    engine::Rect r = rect.rect();
    // Screen pixels run down, the interface's y runs up.
    return {(screen.x - w / 2) / w * r.width, (h / 2 - screen.y) / h * r.height};
}

bool ScreenPositionToCanvasPoint(const engine::RectTransform& rect, glm::vec2 pos, glm::vec2& local) {
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, pos, local);
}

bool WorldPointToCanvasPoint(const engine::GameObject& worldObj, const engine::RectTransform& uiObj,
                             glm::vec2& local) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    glm::vec3 screen = camera->WorldToScreenPoint(worldObj.transform()->position());
    return ScreenPositionToCanvasPoint(uiObj, {screen.x, screen.y}, local);
}

glm::vec4 ColorHx16toRGB(std::string_view strHxColor) {
    if (auto c = engine::Color::FromHex(strHxColor)) return {c->r, c->g, c->b, c->a};
    // Text that can't be read as a colour gives opaque blue.
    return {0, 0, 1, 1};
}

bool ContainsNaN(glm::vec3 vector) {
    return std::isnan(vector.x) || std::isnan(vector.y) || std::isnan(vector.z);
}

glm::vec3 V3RotateAround(glm::vec3 source, float angle, glm::vec3 axis) {
    // A zero axis has no direction and can't be normalized, so the vector comes back unturned.
    if (glm::dot(axis, axis) < 1e-12f) return source;
    return glm::angleAxis(glm::radians(angle), glm::normalize(axis)) * source;
}

glm::vec3 V3RotateRound(glm::vec3 position, glm::vec3 center, glm::vec3 axis, float angle) {
    return center + V3RotateAround(position - center, angle, axis);
}

// Unit vector of a - b turned by -90 degrees about z: (1,0,0) becomes (0,-1,0). Equal points give
// zero.
glm::vec3 GetVerticalDir(glm::vec3 a, glm::vec3 b) {
    glm::vec3 d = a - b;
    if (glm::dot(d, d) < 1e-12f) return {0, 0, 0};
    return glm::normalize(V3RotateAround(d, -90, {0, 0, 1}));
}

float Angle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 u = a - b, v = c - b;
    float angle = AngleMin(u, {0, 0, 0}, v);
    angle = std::abs(angle);
    bool negative = u.z * v.x - u.x * v.z > 0 || u.y * v.z - u.z * v.y > 0;
    return negative ? -angle : angle;
}

float AngleMax(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 u = b - a, v = c - b;
    float side = u.z * v.x - u.x * v.z;
    if (side == 0) return glm::dot(u, v) < 0 ? 0.0f : 180.0f;
    float angle = std::abs(AngleMin(u, {0, 0, 0}, v));
    return side < 0 ? -angle : angle;
}

float GetIsForwardValue(glm::vec3 a, glm::vec3 b) {
    return glm::dot(a, b);
}

// The y part of the cross product: for a = (0,0,1) and b = (1,0,0) it is 1, so positive means
// right. IsRight counts 0, a point straight ahead or behind, as right.
float GetIsRightValue(glm::vec3 a, glm::vec3 b) {
    return a.z * b.x - a.x * b.z;
}

bool IsForward(const engine::Transform& bassTrans, glm::vec3 pos) {
    return GetIsForwardValue(bassTrans.forward(), pos - bassTrans.position()) >= 0;
}

bool IsRight(const engine::Transform& bassTrans, glm::vec3 pos) {
    return GetIsRightValue(bassTrans.forward(), pos - bassTrans.position()) >= 0;
}

std::vector<glm::vec2> CreateCircleCollider(float radius, int pointCount) {
    std::vector<glm::vec2> points;
    if (pointCount <= 0) return points;
    // The last three points repeat the first three through the modulo, so a count of 4 gives 7
    // points, starting at (0, radius). A `pointCount` below 3 repeats them more often.
    for (int i = 0; i < pointCount + 3; ++i) {
        float theta =
            glm::radians(static_cast<float>(i % pointCount) * 360.0f / static_cast<float>(pointCount));
        points.emplace_back(std::sin(theta) * radius, std::cos(theta) * radius);
    }
    return points;
}

// Launch angle in degrees that hits the target at a given speed; `Parabola` picks the high arc.
// Gravity is a positive number here, unlike in RigParabola. With speed 10, gravity 10 and a level
// target 5 away, the root is 7500 and the angles are about 75 and 15.
float AngleParabola(glm::vec3 formpoint, glm::vec3 target, float speed, bool Parabola, float gravity) {
    glm::vec3 d = target - formpoint;
    double x = std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.z) * d.z), y = d.y;
    double v2 = static_cast<double>(speed) * speed, g = gravity;
    double root = v2 * v2 - g * (g * x * x + 2 * y * v2);
    // A negative root means the target is out of reach; x near 0 would divide by zero. Both give
    // 45.
    if (root < 0 || x < 1e-9 || g <= 0) return 45;
    double tangent = (v2 + (Parabola ? 1 : -1) * std::sqrt(root)) / (g * x);
    return static_cast<float>(glm::degrees(std::atan(tangent)));
}

// Signed volume of the tetrahedron between the triangle and the origin; the order of the points
// sets the sign.
float CalculateVolume(glm::vec3 pt0, glm::vec3 pt1, glm::vec3 pt2) {
    return glm::dot(pt0, glm::cross(pt1, pt2)) / 6.0f;
}

// On a closed mesh with consistent winding the signed parts outside the body cancel, which leaves
// its volume, negative if the winding is reversed. Triangles with an index past the vertices are
// left out.
float CalculateSumVolume(const engine::Mesh& mf) {
    const auto& v = mf.vertices();
    const auto& t = mf.triangles();
    float sum = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        if (t[i] < v.size() && t[i + 1] < v.size() && t[i + 2] < v.size())
            sum += CalculateVolume(v[t[i]], v[t[i + 1]], v[t[i + 2]]);
    return sum;
}

void ToScientificCount(double num, double& newNum, int& power) {
    // Zero is handled apart because its logarithm is minus infinity. 12345 gives power 4 and
    // newNum 1.2345.
    power = num == 0 ? 0 : static_cast<int>(std::log10(std::abs(num)));
    newNum = num / std::pow(10.0, power);
}

// Expresses `num` in units of a power chosen beforehand: 12345 with power 3 gives 12.345.
void ToPower(double num, int oldpower, double& newNum) {
    newNum = num / std::pow(10.0, oldpower);
    // Values too small or large for plain digits read as 0.
    if (newNum != 0 && (std::abs(newNum) < 1e-5 || std::abs(newNum) >= 1e15)) newNum = 0;
}

}  // namespace grove::SKUtils

#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

namespace engine {
class Camera;
class Mesh;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

// The game's static toolbox (random choices, throttles, dates, geometry). The time base and JSON
// storage live beside it in SKUtilsStore.h; the texts from the string table in
// game/config/SKUtilsText.h.
namespace grove::SKUtils {

// ---- random choices

// The percent test: an int drawn from 0 to 99 is at most `probability` (0 passes once in 100).
bool Random(float probability);
// A float drawn from range.x to range.y.
float Random(glm::vec2 range);
// An element drawn uniformly; T{} for an empty list.
template <class T>
T Random(const std::vector<T>& myList) {
    if (myList.empty()) return T{};
    return myList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(myList.size())))];
}
// Each element inserted in turn at a random place of the new list.
template <class T>
std::vector<T> RandomList(const std::vector<T>& myList) {
    std::vector<T> shuffled;
    for (const T& item : myList) {
        int at = engine::Random::Range(0, static_cast<int>(shuffled.size()));
        shuffled.insert(shuffled.begin() + at, item);
    }
    return shuffled;
}
// `count` elements drawn without repetition, in the order drawn.
template <class T>
std::vector<T> RandomList(const std::vector<T>& myList, int count) {
    std::vector<T> pool = myList, drawn;
    for (int i = 0; i < count && !pool.empty(); ++i) {
        auto at = pool.begin() + engine::Random::Range(0, static_cast<int>(pool.size()));
        drawn.push_back(*at);
        pool.erase(at);
    }
    return drawn;
}

// ---- throttles and haptics

// True the first time for `key`, then only when more than `t` seconds of real time have passed
// since the last time it was true.
bool CanClick(std::string_view key, float t);
bool CanClick(float t);

enum class TapticImpactType : int { Light = 0, Medium = 1, Heavy = 2 };
// Delivers the haptic impacts; the service facade installs it.
inline std::function<void(TapticImpactType)> tapticImpactHook;
// At most one impact per 50 ms (the countdown "TapticImpact").
void TapticImpact(TapticImpactType tapticImpactType);

// The game's time scale, with the physics step scaled along.
void TimeSlow(float scale);
// Tweens the time scale to `from` over `tweentime` s of real time after `delay` (tween id
// "TimeSlow"; `kill` first stops a running one), scaling the physics step along.
void TimeSlow(float from, float tweentime, float delay, bool kill);

// ---- dates on the local clock

// This week's Sunday at 23:59:59 (weeks run Monday to Sunday).
engine::Clock::time_point GetThisWeekSunday();
// This week's Monday at the present time of day.
engine::Clock::time_point GetThisWeekMonday();
// The 1st of this month at the present time of day.
engine::Clock::time_point GetThisMonthFirstDay();

// ---- geometry

// Degrees between `direction` and target - postion; negative when the target lies to the left
// (direction.z * d.x - direction.x * d.z < 0).
float AngleMin(glm::vec3 direction, glm::vec3 postion, glm::vec3 target);
// The launch velocity that carries a body from `formpoint` to `topoint` in `dynamics` seconds
// under `gravity` (its y negative downward).
glm::vec3 RigParabola(glm::vec3 formpoint, glm::vec3 topoint, float dynamics, glm::vec3 gravity);
// The same under the physics gravity.
glm::vec3 RigParabola(glm::vec3 formpoint, glm::vec3 topoint, float dynamics);
// The object's screen position through `camera`, relative to the screen centre and scaled to the
// rectangle's size: where an interface effect over that object goes.
glm::vec2 WorldToUgui(const engine::GameObject& worldObj, const engine::RectTransform& rect,
                      const engine::Camera& camera);

// No caller in the game; each computes only what its name says.
// Opaque blue when `strHxColor` is no HTML colour.
glm::vec4 ColorHx16toRGB(std::string_view strHxColor);
// The local point inside `rect` of the screen point `pos` (false when it cannot be converted).
bool ScreenPositionToCanvasPoint(const engine::RectTransform& rect, glm::vec2 pos, glm::vec2& local);
// The main camera's screen point of `worldObj` as a local point of `uiObj`.
bool WorldPointToCanvasPoint(const engine::GameObject& worldObj, const engine::RectTransform& uiObj,
                             glm::vec2& local);
bool ContainsNaN(glm::vec3 vector);
glm::vec3 V3RotateAround(glm::vec3 source, float angle, glm::vec3 axis);
glm::vec3 V3RotateRound(glm::vec3 position, glm::vec3 center, glm::vec3 axis, float angle);
glm::vec3 GetVerticalDir(glm::vec3 a, glm::vec3 b);
float Angle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
float AngleMax(glm::vec3 a, glm::vec3 b, glm::vec3 c);
float GetIsForwardValue(glm::vec3 a, glm::vec3 b);
float GetIsRightValue(glm::vec3 a, glm::vec3 b);
bool IsForward(const engine::Transform& bassTrans, glm::vec3 pos);
bool IsRight(const engine::Transform& bassTrans, glm::vec3 pos);
std::vector<glm::vec2> CreateCircleCollider(float radius, int pointCount);
// Elevation in degrees to reach `target` at `speed` under `gravity` (> 0); the high solution
// when `Parabola`; 45 when out of reach.
float AngleParabola(glm::vec3 formpoint, glm::vec3 target, float speed, bool Parabola, float gravity);
float CalculateVolume(glm::vec3 pt0, glm::vec3 pt1, glm::vec3 pt2);
// The signed volume enclosed by the mesh's triangles.
float CalculateSumVolume(const engine::Mesh& mf);
void ToScientificCount(double num, double& newNum, int& power);
void ToPower(double num, int oldpower, double& newNum);

}  // namespace grove::SKUtils

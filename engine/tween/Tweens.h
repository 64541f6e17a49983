#pragma once
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <type_traits>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class RectTransform;

// How a value type is blended and offset.
template <class T>
struct TweenTraits {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Offset(const T& start, const T& by) { return start + by; }
};
template <>
struct TweenTraits<int> {
    static int Lerp(int a, int b, float t) {
        return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * t));
    }
    static int Offset(int start, int by) { return start + by; }
};
template <>
struct TweenTraits<glm::quat> {
    static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, t); }
    static glm::quat Offset(const glm::quat& start, const glm::quat& by) { return start * by; }
};

// A value read once at the start and written every step.
template <class T>
class ValueTweenAction final : public TweenAction {
  public:
    ValueTweenAction(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}
    void Begin(bool relative) override {
        start_ = get_();
        if (relative) end_ = TweenTraits<T>::Offset(start_, end_);
    }
    void Apply(float eased) override { set_(TweenTraits<T>::Lerp(start_, end_, eased)); }

  private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_;
};

// The tweening service. Tweens advance once per frame (FrameLoop's tween step, after the
// coroutines); callbacks run inside that step, never inside the call that made the tween.
class Tweens {
  public:
    // Sets FrameLoop::hooks().tweenStep.
    static void Install();
    static void Step();

    // Any value through a getter and a setter (float, int, vec2, vec3, vec4 colours, quat); the
    // type follows `end`.
    template <class T>
    static Tween To(std::type_identity_t<std::function<T()>> get,
                    std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
        return Add(std::make_unique<ValueTweenAction<T>>(std::move(get), std::move(set), end), duration,
                   nullptr);
    }
    // A float such as a group's alpha; `target` (optional) links the tween to its owner.
    static Tween Fade(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                      const Object* target = nullptr);
    // A canvas group's alpha; the group is the target.
    static Tween Fade(CanvasGroup* group, float end, float duration);
    // A canvas element's size delta and anchored position.
    static Tween Size(RectTransform* rect, glm::vec2 end, float duration);
    static Tween AnchorPos(RectTransform* rect, glm::vec2 end, float duration);
    // Calls fn after `delay` seconds (SetUpdate(true) for real time).
    static Tween DelayedCall(float delay, std::function<void()> fn);
    // Any action (for effects that are not a plain value).
    static Tween Add(std::unique_ptr<TweenAction> action, float duration, const Object* target);

    static Tween Move(Transform* t, glm::vec3 end, float duration);
    static Tween MoveX(Transform* t, float end, float duration) {
        return MoveAxis(t, 0, end, duration, false);
    }
    static Tween MoveY(Transform* t, float end, float duration) {
        return MoveAxis(t, 1, end, duration, false);
    }
    static Tween MoveZ(Transform* t, float end, float duration) {
        return MoveAxis(t, 2, end, duration, false);
    }
    static Tween LocalMove(Transform* t, glm::vec3 end, float duration);
    static Tween LocalMoveX(Transform* t, float end, float duration) {
        return MoveAxis(t, 0, end, duration, true);
    }
    static Tween LocalMoveY(Transform* t, float end, float duration) {
        return MoveAxis(t, 1, end, duration, true);
    }
    static Tween LocalMoveZ(Transform* t, float end, float duration) {
        return MoveAxis(t, 2, end, duration, true);
    }
    // Hops of `height` on the way to `end` (world or local position); the ease spans the whole jump.
    static Tween Jump(Transform* t, glm::vec3 end, float height, int hops, float duration);
    static Tween LocalJump(Transform* t, glm::vec3 end, float height, int hops, float duration);
    static Tween Scale(Transform* t, glm::vec3 end, float duration);
    static Tween Scale(Transform* t, float end, float duration) { return Scale(t, glm::vec3(end), duration); }
    // Shortest turn to the euler angles (degrees) in world or local space.
    static Tween Rotate(Transform* t, glm::vec3 eulerDegrees, float duration);
    static Tween LocalRotate(Transform* t, glm::vec3 eulerDegrees, float duration);

    // Shakes around the start value and ends on it: `vibrato` direction changes per second,
    // each within `randomness` degrees of the reverse of the last; the strength shrinks to 0
    // with fadeOut. Per-axis strength (units, degrees for rotation, scale units).
    struct ShakeSettings {
        float duration = 1;
        glm::vec3 strength{1};
        int vibrato = 10;
        float randomness = 90;
        bool fadeOut = true;
    };
    static Tween Shake(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                       const ShakeSettings& s, const Object* target = nullptr);
    static Tween ShakePosition(Transform* t, const ShakeSettings& s);
    static Tween ShakeRotation(Transform* t, const ShakeSettings& s);
    static Tween ShakeScale(Transform* t, const ShakeSettings& s);
    static Tween ShakePosition(Transform* t, float duration, float strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true) {
        return ShakePosition(t, {duration, glm::vec3(strength), vibrato, randomness, fadeOut});
    }
    static Tween ShakeRotation(Transform* t, float duration, float strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true) {
        return ShakeRotation(t, {duration, glm::vec3(strength), vibrato, randomness, fadeOut});
    }
    static Tween ShakeScale(Transform* t, float duration, float strength, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true) {
        return ShakeScale(t, {duration, glm::vec3(strength), vibrato, randomness, fadeOut});
    }

    // Stops every tween whose id is `tag` (an object tag also stops the tweens whose target is
    // that object or one of its components) without completing them; with complete they jump
    // to their end and run OnComplete. Infinite loops are never completed, only stopped.
    static int Kill(const TweenTag& tag, bool complete = false);
    static int Complete(const TweenTag& tag) { return Kill(tag, true); }
    static void KillAll();
    static bool IsTweening(const TweenTag& tag);
    // Running tweens (delayed ones included).
    static int Count();

  private:
    static Tween MoveAxis(Transform* t, int axis, float end, float duration, bool local);
    static Tween JumpImpl(Transform* t, glm::vec3 end, float height, int hops, float duration, bool local);
};

}  // namespace engine

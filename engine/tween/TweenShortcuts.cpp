/*
 * Builds ready-made tweens for transforms, rect transforms and canvas groups on top of Tweens::To,
 * Fade and Add. A shortcut given a null object logs a warning and returns an empty Tween;
 * otherwise the object is held through a Ref and set as the tween's target, so the tween stops
 * once the object is gone. Plain values use getter and setter lambdas, while jumps and shakes have
 * their own TweenAction: Begin reads the start value, then Apply writes a value for an eased
 * fraction. Creating a tween moves nothing yet.
 */
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A tween on a missing transform does nothing; the handle is inert.
bool Missing(const Transform* t, const char* what) {
    if (t) return false;
    Log::Warning(std::string(what) + " tween asked for a missing transform");
    return true;
}

glm::vec3 Position(const Transform& t, bool local) {
    return local ? t.localPosition() : t.position();
}
void SetPosition(Transform& t, bool local, const glm::vec3& p) {
    if (local)
        t.SetLocalPosition(p);
    else
        t.SetPosition(p);
}

Tween MovePosition(Transform* t, glm::vec3 end, float duration, bool local) {
    if (Missing(t, "Move")) return {};
    Ref<Transform> r(t);
    // The getter runs once, in Begin, so the move starts from wherever the transform is after any
    // delay. The target lets Advance stop the tween before a lambda dereferences a transform that
    // is gone.
    return Tweens::To<glm::vec3>([r, local] { return Position(*r, local); },
                                 [r, local](glm::vec3 p) { SetPosition(*r, local, p); }, end, duration)
        .SetTarget(t);
}

Tween RotateTo(Transform* t, glm::vec3 euler, float duration, bool local) {
    if (Missing(t, "Rotate")) return {};
    Ref<Transform> r(t);
    // Slerp takes the short way round: from zero, a 270 degree turn about one axis goes 90 degrees
    // the other way. With SetRelative the end becomes start * end.
    return Tweens::To<glm::quat>([r, local] { return local ? r->localRotation() : r->rotation(); },
                                 [r, local](glm::quat q) {
                                     if (local)
                                         r->SetLocalRotation(q);
                                     else
                                         r->SetRotation(q);
                                 },
                                 Transform::FromEuler(euler), duration)
        .SetTarget(t);
}

class JumpAction final : public TweenAction {
  public:
    JumpAction(Transform* t, glm::vec3 end, float height, int hops, bool local)
        : t_(t), end_(end), height_(height), hops_(std::max(1, hops)), local_(local) {}
    void Begin(bool relative) override {
        start_ = Position(*t_, local_);
        // This changes end_ in place, so Begin must run once per tween; the started flag in
        // TweenCore sees to that, and loops do not call it again.
        if (relative) end_ += start_;
    }
    void Apply(float eased) override {
        glm::vec3 p = start_ + (end_ - start_) * eased;
        // Each hop is a parabola; an overshooting ease moves the ground track, not the hops.
        float phase = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(hops_);
        // f is the position inside the current hop, and 4f(1 - f) peaks at 1 when f is 0.5. With 2
        // hops, eased 0.25 gives phase 0.5 and full height; eased 1 gives phase 2 and f 0, so the
        // jump lands on end_.
        float f = phase - std::floor(phase);
        p.y += height_ * 4 * f * (1 - f);
        SetPosition(*t_, local_, p);
    }

  private:
    Ref<Transform> t_;
    glm::vec3 start_{0}, end_;
    float height_;
    int hops_;
    bool local_;
};

glm::vec3 RandomDirection() {
    // Draws points in a cube and keeps those inside the unit ball, because normalizing cube points
    // directly would favour the corners. Very short vectors are redrawn to avoid dividing by a
    // length near zero.
    for (;;) {
        glm::vec3 v(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        float len = glm::length(v);
        if (len > 1e-3f && len <= 1) return v / len;
    }
}

// Offsets from the start value; the path is drawn when the shake starts and ends on zero.
class ShakeAction final : public TweenAction {
  public:
    ShakeAction(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                const Tweens::ShakeSettings& s)
        : get_(std::move(get)), set_(std::move(set)), s_(s) {}
    void Begin(bool) override {
        start_ = get_();
        // One point per direction change: vibrato 10 over 0.5 s gives 5. The floor of 2 leaves one
        // real offset before the closing zero and keeps n - 1 from being 0 in the fade below.
        int n = std::max(2, static_cast<int>(static_cast<float>(s_.vibrato) * s_.duration));
        points_.assign(n, glm::vec3(0));
        glm::vec3 dir = RandomDirection();
        // Stops short of the last point, which stays zero from assign, so the shake returns to its
        // start even without fadeOut.
        for (int i = 0; i + 1 < n; ++i) {
            if (i > 0) {
                float angle = glm::radians(Random::Range(-s_.randomness, s_.randomness));
                dir = glm::normalize(glm::angleAxis(angle, RandomDirection()) * -dir);
            }
            float fade = s_.fadeOut ? static_cast<float>(n - 1 - i) / static_cast<float>(n - 1) : 1.0f;
            points_[i] = dir * s_.strength * fade;
        }
    }
    void Apply(float eased) override {
        const int n = static_cast<int>(points_.size());
        float p = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(n);
        // Segment k runs from the previous point (zero before the first) to points_[k]. With n =
        // 10, eased 0.25 gives p 2.5, halfway from points_[1] to points_[2]. Eased 1 gives p 10,
        // and the cap makes that k 9 with f 1, the closing zero.
        int k = std::min(static_cast<int>(p), n - 1);
        float f = p - static_cast<float>(k);
        glm::vec3 from = k == 0 ? glm::vec3(0) : points_[k - 1];
        set_(start_ + from + (points_[k] - from) * f);
    }

  private:
    std::function<glm::vec3()> get_;
    std::function<void(glm::vec3)> set_;
    Tweens::ShakeSettings s_;
    glm::vec3 start_{0};
    std::vector<glm::vec3> points_;
};

}  // namespace

Tween Tweens::Move(Transform* t, glm::vec3 end, float duration) {
    return MovePosition(t, end, duration, false);
}
Tween Tweens::LocalMove(Transform* t, glm::vec3 end, float duration) {
    return MovePosition(t, end, duration, true);
}

Tween Tweens::MoveAxis(Transform* t, int axis, float end, float duration, bool local) {
    if (Missing(t, "Move")) return {};
    Ref<Transform> r(t);
    return To<float>([r, axis, local] { return Position(*r, local)[axis]; },
                     [r, axis, local](float v) {
                         // Reads the position afresh on each write and replaces one component, so
                         // tweens on different axes of one transform can run together.
                         glm::vec3 p = Position(*r, local);
                         p[axis] = v;
                         SetPosition(*r, local, p);
                     },
                     end, duration)
        .SetTarget(t);
}

Tween Tweens::Jump(Transform* t, glm::vec3 end, float height, int hops, float duration) {
    return JumpImpl(t, end, height, hops, duration, false);
}
Tween Tweens::LocalJump(Transform* t, glm::vec3 end, float height, int hops, float duration) {
    return JumpImpl(t, end, height, hops, duration, true);
}
Tween Tweens::JumpImpl(Transform* t, glm::vec3 end, float height, int hops, float duration, bool local) {
    if (Missing(t, "Jump")) return {};
    return Add(std::make_unique<JumpAction>(t, end, height, hops, local), duration, t);
}

Tween Tweens::Scale(Transform* t, glm::vec3 end, float duration) {
    if (Missing(t, "Scale")) return {};
    Ref<Transform> r(t);
    return To<glm::vec3>([r] { return r->localScale(); }, [r](glm::vec3 s) { r->SetLocalScale(s); }, end,
                         duration)
        .SetTarget(t);
}

Tween Tweens::Rotate(Transform* t, glm::vec3 euler, float duration) {
    return RotateTo(t, euler, duration, false);
}
Tween Tweens::LocalRotate(Transform* t, glm::vec3 euler, float duration) {
    return RotateTo(t, euler, duration, true);
}

Tween Tweens::Fade(CanvasGroup* group, float end, float duration) {
    if (!group) {
        Log::Warning("Fade tween asked for a missing canvas group");
        return {};
    }
    Ref<CanvasGroup> r(group);
    return Fade([r] { return r->alpha; }, [r](float a) { r->alpha = a; }, end, duration, group);
}

Tween Tweens::Size(RectTransform* rect, glm::vec2 end, float duration) {
    if (Missing(rect, "Size")) return {};
    Ref<RectTransform> r(rect);
    return To<glm::vec2>([r] { return r->sizeDelta(); }, [r](glm::vec2 v) { r->SetSizeDelta(v); }, end,
                         duration)
        .SetTarget(rect);
}

Tween Tweens::AnchorPos(RectTransform* rect, glm::vec2 end, float duration) {
    if (Missing(rect, "AnchorPos")) return {};
    Ref<RectTransform> r(rect);
    return To<glm::vec2>([r] { return r->anchoredPosition(); },
                         [r](glm::vec2 v) { r->SetAnchoredPosition(v); }, end, duration)
        .SetTarget(rect);
}

Tween Tweens::Shake(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                    const ShakeSettings& s, const Object* target) {
    Tween t = Add(std::make_unique<ShakeAction>(std::move(get), std::move(set), s), s.duration, target);
    // Linear replaces the default ease so the direction changes are evenly spaced in time; a
    // caller can still set another ease on the returned handle.
    t.SetEase(Ease::Linear);
    return t;
}

Tween Tweens::ShakePosition(Transform* t, const ShakeSettings& s) {
    if (Missing(t, "Shake")) return {};
    Ref<Transform> r(t);
    return Shake([r] { return r->localPosition(); }, [r](glm::vec3 p) { r->SetLocalPosition(p); }, s, t);
}

Tween Tweens::ShakeRotation(Transform* t, const ShakeSettings& s) {
    if (Missing(t, "Shake")) return {};
    Ref<Transform> r(t);
    // The offsets are euler degrees on top of the rotation the shake started from.
    auto start = std::make_shared<glm::quat>(1, 0, 0, 0);
    // The getter has a side effect: when the shake begins, it stores the current rotation in the
    // quaternion both lambdas share. It returns zero so that the setter receives the bare offset,
    // which is then composed with the stored rotation.
    return Shake(
        [r, start] {
            *start = r->localRotation();
            return glm::vec3(0);
        },
        [r, start](glm::vec3 euler) { r->SetLocalRotation(*start * Transform::FromEuler(euler)); }, s, t);
}

Tween Tweens::ShakeScale(Transform* t, const ShakeSettings& s) {
    if (Missing(t, "Shake")) return {};
    Ref<Transform> r(t);
    return Shake([r] { return r->localScale(); }, [r](glm::vec3 v) { r->SetLocalScale(v); }, s, t);
}

}  // namespace engine

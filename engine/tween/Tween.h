#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

// What a tween is known by for Kill and Complete: a number, a text or an object (by instance
// id, so a destroyed object's tag never matches a newer object).
class TweenTag {
  public:
    TweenTag() = default;
    TweenTag(std::nullptr_t) {}
    TweenTag(int number) : kind_(Kind::Number), number_(number) {}
    TweenTag(int64_t number) : kind_(Kind::Number), number_(number) {}
    TweenTag(const char* text) : kind_(text ? Kind::Text : Kind::None), text_(text ? text : "") {}
    TweenTag(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
    TweenTag(const Object* obj)
        : kind_(obj ? Kind::Object : Kind::None), number_(obj ? obj->GetInstanceID() : 0) {}
    TweenTag(const Object& obj) : TweenTag(&obj) {}

    bool empty() const { return kind_ == Kind::None; }
    bool isObject() const { return kind_ == Kind::Object; }
    // The instance id of an object tag.
    int64_t objectId() const { return kind_ == Kind::Object ? number_ : 0; }
    bool operator==(const TweenTag&) const = default;

  private:
    enum class Kind : uint8_t { None, Number, Text, Object };
    Kind kind_ = Kind::None;
    int64_t number_ = 0;
    std::string text_;
};

enum class LoopType { Restart, Yoyo };

// What a tween drives. Begin runs once, when the delay has passed (start values are read
// then); Apply gets the eased fraction (outside 0..1 for back and elastic eases).
class TweenAction {
  public:
    virtual ~TweenAction() = default;
    virtual void Begin(bool relative) = 0;
    virtual void Apply(float eased) = 0;
};

// Handle to a running tween; every call on a finished or killed tween does nothing. The
// setters chain: Tweens::Move(t, p, 0.3f).SetEase(Ease::InOutSine).SetId(tag).OnComplete(fn).
class Tween {
  public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // The curve's time axis (first to last key) spans the tween.
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    // loops: how many times to run (-1 for ever); Yoyo runs every second loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: runs on unscaled time, so it moves while the time scale is 0.
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetId(TweenTag id);
    // A tween whose target is destroyed is dropped silently; an object tag also matches it.
    Tween& SetTarget(const Object* target);
    // The end value is taken as an offset from the start value.
    Tween& SetRelative(bool relative = true);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);

    // Stops at once; with complete, jumps to the end and runs OnComplete first.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    bool IsActive() const;
    // Seconds run so far (after the delay, across loops).
    float Elapsed() const;
    float Duration() const;

  private:
    friend class Tweens;
    Tween(uint32_t slot, uint32_t generation) : slot_(slot), gen_(generation) {}
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
};

}  // namespace engine

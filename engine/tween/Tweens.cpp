/*
 * Stores the running tweens and advances them once per Step. Add puts an action in a slot and
 * returns a handle of slot and generation, through which the chained setters change that slot.
 * Step passes each live tween to Advance, which uses up the delay, calls Begin once and lets
 * Evaluate turn elapsed time into a loop, a fraction and an eased value for the action. Ending a
 * tween just marks its slot; Sweep, at the end of Step, releases and recycles it.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <deque>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"

namespace engine {
namespace {

// The state of one slot. elapsed covers all loops and excludes the delay, and loops is -1 for
// endless. The target's ids are copied so that matching a tag needs no live object.
struct TweenCore {
    uint32_t generation = 0;
    bool alive = false;
    bool started = false;
    bool unscaled = false;
    bool relative = false;
    bool hasTarget = false;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    int loops = 1;
    float duration = 0;
    float delayLeft = 0;
    float elapsed = 0;
    std::unique_ptr<TweenAction> action;
    std::shared_ptr<const AnimationCurve> curve;
    TweenTag id;
    Ref<Object> target;
    int64_t targetId = 0;
    int64_t targetOwnerId = 0;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};

// Slots live in a deque so that a tween made inside a callback never moves the running one;
// killed slots are recycled only by the sweep at the end of a step, after every callback.
struct Store {
    std::deque<TweenCore> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> active;  // creation order
    bool needsSweep = false;
    // Monotonic across resets, so an old handle never resolves to a new tween.
    uint32_t nextGeneration = 1;
};

Store& S() {
    static Store s;
    static bool registered = false;
    if (!registered) {
        registered = true;
        Statics::OnReset([] {
            uint32_t gen = s.nextGeneration;
            s = Store{};
            s.nextGeneration = gen;
        });
    }
    return s;
}

// A stale handle fails on alive, or on the new generation its slot was given on reuse. After a
// reset its slot may also lie past the end.
TweenCore* Resolve(uint32_t slot, uint32_t gen) {
    Store& s = S();
    if (slot >= s.slots.size()) return nullptr;
    TweenCore& c = s.slots[slot];
    return c.alive && c.generation == gen ? &c : nullptr;
}

const Object* GuardObject(const TweenCore& c) {
    return c.hasTarget ? c.target.get() : nullptr;
}

// Just marks the slot: the action or a callback may be running right now, so nothing is destroyed
// here.
void Stop(TweenCore& c) {
    c.alive = false;
    S().needsSweep = true;
}

void Begin(TweenCore& c) {
    c.started = true;
    if (c.action) World::Guard("Tween start", GuardObject(c), [&] { c.action->Begin(c.relative); });
}

float Eased(const TweenCore& c, float fraction) {
    if (!c.curve) return ApplyEase(c.ease, fraction);
    // The fraction is stretched over the curve's own time span: on a curve from 0 to 2, fraction
    // 0.25 samples time 0.5.
    return c.curve->Evaluate(c.curve->startTime() + fraction * (c.curve->endTime() - c.curve->startTime()));
}

// Applies the value for the elapsed time (or the end) and runs the callbacks.
void Evaluate(TweenCore& c, bool toEnd) {
    // A zero duration counts as done even for endless loops, which keeps the divisions below from
    // dividing by zero.
    bool done = toEnd || c.duration <= 0 || (c.loops >= 0 && c.elapsed >= c.duration * c.loops);
    int loop = 0;
    float fraction = 1;
    if (done) {
        loop = std::max(c.loops, 1) - 1;
        c.elapsed = c.duration * std::max(c.loops, 1);
    } else {
        // With duration 2, 3 loops and elapsed 5, loop is 2 and fraction is 0.5.
        loop = static_cast<int>(std::floor(c.elapsed / c.duration));
        fraction = std::clamp((c.elapsed - loop * c.duration) / c.duration, 0.0f, 1.0f);
    }
    // Odd loops run backwards, so a Yoyo tween with 2 loops completes at fraction 0 and one with 3
    // at fraction 1.
    if (c.loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1 - fraction;
    if (c.action) {
        float eased = Eased(c, fraction);
        World::Guard("Tween", GuardObject(c), [&] { c.action->Apply(eased); });
    }
    if (c.onUpdate && c.alive) World::Guard("Tween OnUpdate", GuardObject(c), [&] { c.onUpdate(); });
    // The action or OnUpdate may have killed the tween, and a killed tween must not complete as
    // well.
    if (!done || !c.alive) return;
    // Stopping first means the handle is already inactive inside OnComplete, so killing by handle
    // or tag from there cannot complete this tween again.
    Stop(c);
    if (auto fn = std::move(c.onComplete)) World::Guard("Tween OnComplete", GuardObject(c), fn);
}

bool TargetGone(const TweenCore& c) {
    return c.hasTarget && !c.target;
}

void Advance(TweenCore& c, float dt) {
    if (TargetGone(c)) {
        Stop(c);
        return;
    }
    if (c.delayLeft > 0) {
        c.delayLeft -= dt;
        if (c.delayLeft > 0) return;
        // The part of the frame beyond the delay counts as play time: with 0.05 s left and dt 0.2,
        // elapsed gains 0.15.
        dt = -c.delayLeft;
        c.delayLeft = 0;
    }
    if (!c.started) {
        Begin(c);
        if (!c.alive) return;
    }
    c.elapsed += dt;
    Evaluate(c, false);
}

// Jumps to the final state for a completing Kill. A tween still in its delay is begun first so
// that it has a start value, and its callbacks run before Kill returns. Endless tweens have no end
// and are just stopped.
void Finish(TweenCore& c) {
    if (TargetGone(c) || c.loops < 0) {
        Stop(c);
        return;
    }
    if (!c.started) Begin(c);
    if (c.alive) Evaluate(c, true);
}

void Sweep() {
    Store& s = S();
    if (!s.needsSweep) return;
    s.needsSweep = false;
    size_t keep = 0;
    // Compacts active in place and keeps its order: 4, 7, 9 with 7 dead becomes 4, 9, and slot 7
    // goes to freeSlots. Assigning an empty core releases the action and callbacks.
    for (uint32_t slot : s.active) {
        TweenCore& c = s.slots[slot];
        if (c.alive) {
            s.active[keep++] = slot;
            continue;
        }
        c = TweenCore{};
        s.freeSlots.push_back(slot);
    }
    s.active.resize(keep);
}

bool Matches(const TweenCore& c, const TweenTag& tag) {
    if (c.id == tag) return true;
    return tag.isObject() && (c.targetId == tag.objectId() || c.targetOwnerId == tag.objectId());
}

}  // namespace

// ---- handle ----

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* c = Resolve(slot_, gen_)) {
        c->ease = ease;
        // Eased prefers a curve over the ease, so the curve is dropped to let the latest call win.
        c->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (TweenCore* c = Resolve(slot_, gen_)) c->curve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenCore* c = Resolve(slot_, gen_); c && !c->started) c->delayLeft = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenCore* c = Resolve(slot_, gen_)) {
        c->loops = loops < 0 ? -1 : std::max(loops, 1);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenCore* c = Resolve(slot_, gen_)) c->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetId(TweenTag id) {
    if (TweenCore* c = Resolve(slot_, gen_)) c->id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (TweenCore* c = Resolve(slot_, gen_)) {
        c->hasTarget = target != nullptr;
        c->target = Ref<Object>(const_cast<Object*>(target));
        c->targetId = target ? target->GetInstanceID() : 0;
        auto* component = dynamic_cast<const Component*>(target);
        c->targetOwnerId =
            component && component->gameObject() ? component->gameObject()->GetInstanceID() : 0;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Begin has already used this flag to fix the end value once the tween has started, so a later
    // change is ignored.
    if (TweenCore* c = Resolve(slot_, gen_); c && !c->started) c->relative = relative;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (TweenCore* c = Resolve(slot_, gen_)) c->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenCore* c = Resolve(slot_, gen_)) c->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    TweenCore* c = Resolve(slot_, gen_);
    if (!c) return;
    if (complete)
        Finish(*c);
    else
        Stop(*c);
}

bool Tween::IsActive() const {
    return Resolve(slot_, gen_) != nullptr;
}

float Tween::Elapsed() const {
    TweenCore* c = Resolve(slot_, gen_);
    return c ? c->elapsed : 0;
}

float Tween::Duration() const {
    TweenCore* c = Resolve(slot_, gen_);
    return c ? c->duration : 0;
}

// ---- service ----

void Tweens::Install() {
    FrameLoop::hooks().tweenStep = &Tweens::Step;
}

void Tweens::Step() {
    Store& s = S();
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Tweens made during this step start moving next frame.
    const size_t n = s.active.size();
    // Looping by index matters because a callback may add a tween and make active reallocate.
    // Entries are not removed before Sweep, so i stays valid.
    for (size_t i = 0; i < n; ++i) {
        TweenCore& c = s.slots[s.active[i]];
        if (c.alive) Advance(c, c.unscaled ? unscaled : scaled);
    }
    Sweep();
}

Tween Tweens::Add(std::unique_ptr<TweenAction> action, float duration, const Object* target) {
    Store& s = S();
    uint32_t slot;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(s.slots.size());
        s.slots.emplace_back();
    }
    TweenCore& c = s.slots[slot];
    c = TweenCore{};
    c.generation = s.nextGeneration++;
    c.alive = true;
    // NaN, infinite and negative durations become 0, so such a tween finishes at its first
    // evaluation.
    c.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    c.action = std::move(action);
    s.active.push_back(slot);
    Tween handle(slot, c.generation);
    if (target) handle.SetTarget(target);
    return handle;
}

Tween Tweens::Fade(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                   const Object* target) {
    return Add(std::make_unique<ValueTweenAction<float>>(std::move(get), std::move(set), end), duration,
               target);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> fn) {
    // With no action and duration 0, the first step past the delay completes the tween, and that
    // is what runs fn. It has no target, so it does not stop with any object unless SetTarget is
    // chained.
    Tween t = Add(nullptr, 0, nullptr);
    t.SetDelay(delay).OnComplete(std::move(fn));
    return t;
}

int Tweens::Kill(const TweenTag& tag, bool complete) {
    // Tweens without an id hold a default TweenTag, so an empty tag is refused before Matches can
    // compare the two.
    if (tag.empty()) return 0;
    Store& s = S();
    int count = 0;
    const size_t n = s.active.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore& c = s.slots[s.active[i]];
        if (!c.alive || !Matches(c, tag)) continue;
        ++count;
        if (complete)
            Finish(c);
        else
            Stop(c);
    }
    return count;
}

void Tweens::KillAll() {
    for (uint32_t slot : S().active) Stop(S().slots[slot]);
}

bool Tweens::IsTweening(const TweenTag& tag) {
    if (tag.empty()) return false;
    for (uint32_t slot : S().active)
        if (const TweenCore& c = S().slots[slot]; c.alive && Matches(c, tag)) return true;
    return false;
}

int Tweens::Count() {
    // Killed tweens stay in active until the next sweep, hence the alive test.
    int n = 0;
    for (uint32_t slot : S().active)
        if (S().slots[slot].alive) ++n;
    return n;
}

}  // namespace engine

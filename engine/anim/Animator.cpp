/*
 * Plays a controller's states on an object: each Update moves time forward, fires the clip events
 * passed on the way, writes the pose and then looks for a transition. The state being played is
 * current_, and next_ holds the incoming one while a cross-fade runs, with a negative state index
 * meaning none. Parameters of every type are kept as floats in params_, at the same index as in
 * the controller's list. Events and state behaviours run foreign code that may destroy this
 * animator or switch its state, so the steps watch a Ref to themselves and stop when it empties.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationProperties.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

// Passed to CallBehaviours as an int, since this type is visible in this file only.
enum class Hook { Enter, Update, Exit };

// A clip that loops repeats its tracks; one that does not holds its last frame.
float ClipTime(const AnimationClip& clip, float time) {
    // At 5 s a 2 s clip is sampled at 1 s if it loops and at 2 s if not. A length of 0 returns
    // early because fmod by zero gives NaN.
    const float len = clip.length();
    if (len <= 0) return 0;
    return clip.loop() ? std::fmod(time, len) : std::min(time, len);
}

// At most this many passes of a looping clip per advance, so a huge step cannot stall a frame.
constexpr int kMaxLoopsPerAdvance = 64;

}  // namespace

// A track resolved to the object it drives, so that sampling needs no path or name lookup per
// frame. The target is held by Ref because it can be destroyed after the lookup; Apply then does
// nothing.
struct Animator::Binding {
    enum class Kind { Position, Scale, Euler, Alpha, Custom };
    Kind kind = Kind::Custom;
    int axis = 0;
    Ref<Transform> target;
    Ref<CanvasGroup> group;
    const AnimationProperties::Setter* custom = nullptr;
    size_t track = 0;

    // Pairs the tracks of two clips during a cross-fade. Custom properties are compared by setter
    // address, which is unique to each registered name.
    bool SameProperty(const Binding& o) const {
        return kind == o.kind && axis == o.axis && target.get() == o.target.get() && custom == o.custom &&
               group.get() == o.group.get();
    }
    void Apply(float v) const {
        Transform* t = target.get();
        if (!t) return;
        switch (kind) {
            case Kind::Position: {
                // Reads the whole vector and replaces one axis, so the axes without a track keep
                // their value.
                glm::vec3 p = t->localPosition();
                p[axis] = v;
                t->SetLocalPosition(p);
                break;
            }
            case Kind::Scale: {
                glm::vec3 s = t->localScale();
                s[axis] = v;
                t->SetLocalScale(s);
                break;
            }
            case Kind::Euler: {
                glm::vec3 e = t->localEulerAngles();
                e[axis] = v;
                t->SetLocalEulerAngles(e);
                break;
            }
            case Kind::Alpha:
                if (CanvasGroup* g = group.get()) g->alpha = v;
                break;
            // BindingsFor stores a custom binding only when a setter was found, so the pointer is
            // not null here.
            case Kind::Custom:
                (*custom)(*t->gameObject(), v);
                break;
        }
    }
};

// The count is that of the clip's tracks when the list was built, including those that could not
// be resolved, so the list may be shorter. A differing count tells BindingsFor to rebuild.
struct Animator::ClipBindings {
    size_t trackCount = 0;
    std::vector<Binding> list;
};

Animator::Animator() = default;

// Copies the setup and the parameter values only. Bindings point at the original's objects and
// behaviour clones belong to it, so the copy makes its own.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      controller_(other.controller_),
      speed_(other.speed_),
      updateMode_(other.updateMode_),
      params_(other.params_) {}

// Defined here because destroying the bindings needs the full ClipBindings type.
Animator::~Animator() = default;

// Drops whatever was derived from the old controller, since state and parameter indices mean
// nothing in another one. No exit hooks are called; the next Advance fills in the defaults and
// enters the default state.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    bindings_.clear();
    behaviours_.clear();
    warned_.clear();
    params_.clear();
    current_ = {};
    next_ = {};
}

// ---- parameters ----

void Animator::SyncParameters() {
    if (!controller_) return;
    const auto& defs = controller_->parameters();
    // Only appends: parameters added to the controller later get their default, while values
    // already set stay. With two values and three definitions, just the third is added.
    for (size_t i = params_.size(); i < defs.size(); ++i) params_.push_back(defs[i].defaultValue);
}

// Returns the parameter's index, or -1 without a controller or for an unknown name. The set of
// past warnings limits the log to one line per use and name, as a bad condition would otherwise
// log on every frame.
int Animator::Param(std::string_view name, const char* use) const {
    int i = controller_ ? controller_->ParameterIndex(name) : -1;
    if (i < 0 && warned_.insert(std::string(use) + ":" + std::string(name)).second)
        Log::Warning("Animator on \"" + (gameObject() ? gameObject()->name() : std::string("?")) +
                     "\": " + use + " of unknown parameter \"" + std::string(name) + "\"");
    return i;
}

bool Animator::Set(std::string_view name, AnimatorParameterType type, float value) {
    int i = Param(name, "set");
    if (i < 0) return false;
    // Types have to match exactly: SetInteger on a Float parameter changes nothing and returns
    // false.
    if (controller_->parameters()[i].type != type) {
        if (warned_.insert("type:" + std::string(name)).second)
            Log::Warning("Animator parameter \"" + std::string(name) + "\" is of another type");
        return false;
    }
    // Before the first Advance params_ can still be shorter than the index, so it is filled before
    // the write.
    SyncParameters();
    params_[i] = value;
    return true;
}

void Animator::SetTrigger(std::string_view name) {
    Set(name, AnimatorParameterType::Trigger, 1);
}
void Animator::ResetTrigger(std::string_view name) {
    Set(name, AnimatorParameterType::Trigger, 0);
}
void Animator::SetBool(std::string_view name, bool value) {
    Set(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
}
void Animator::SetFloat(std::string_view name, float value) {
    Set(name, AnimatorParameterType::Float, value);
}
void Animator::SetInteger(std::string_view name, int value) {
    Set(name, AnimatorParameterType::Int, static_cast<float>(value));
}

float Animator::GetFloat(std::string_view name) const {
    int i = Param(name, "get");
    if (i < 0) return 0;
    // A const getter cannot fill params_, so a value not yet stored is read from the definition.
    return i < static_cast<int>(params_.size()) ? params_[i] : controller_->parameters()[i].defaultValue;
}
bool Animator::GetBool(std::string_view name) const {
    return GetFloat(name) != 0;
}
int Animator::GetInteger(std::string_view name) const {
    // Rounds to nearest, so a Float parameter of 2.6 reads as 3; getters do not check the type.
    return static_cast<int>(std::lround(GetFloat(name)));
}
bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->ParameterIndex(name) >= 0;
}

// ---- states ----

AnimatorStateInfo Animator::InfoOf(const Playing& p) const {
    // Without a state the default info is returned. Normalized time is not wrapped for loops: 5 s
    // into a 2 s clip gives 2.5, so an exit time above 1 waits for a later pass.
    AnimatorStateInfo info;
    if (!controller_ || p.state < 0) return info;
    const AnimatorState& s = controller_->state(p.state);
    info.name = s.name;
    info.speed = s.speed;
    if (s.clip) {
        info.length = s.clip->length();
        info.loop = s.clip->loop();
    }
    // A state without length has run its course at once.
    info.normalizedTime = info.length > 0 ? p.time / info.length : 1;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    return InfoOf(current_);
}
AnimatorStateInfo Animator::GetNextAnimatorStateInfo() const {
    return InfoOf(next_);
}

std::shared_ptr<AnimationClip> Animator::FindClip(std::string_view name) const {
    return controller_ ? controller_->FindClip(name) : nullptr;
}

// Calls one hook on each behaviour of a state. The controller's behaviours serve as prototypes;
// this animator clones them on first use, so data kept in a behaviour is not shared with other
// animators.
void Animator::CallBehaviours(int state, int hook) {
    const auto& prototypes = controller_->state(state).behaviours;
    if (prototypes.empty()) return;
    behaviours_.resize(controller_->stateCount());
    auto& own = behaviours_[state];
    // A changed number of prototypes discards the clones along with the data they hold.
    if (own.size() != prototypes.size()) {
        own.clear();
        for (auto& p : prototypes) own.push_back(p->Clone());
    }
    const AnimatorStateInfo info = InfoOf(next_.state == state ? next_ : current_);
    Ref<Animator> self(this);
    for (auto& b : own) {
        World::Guard("StateMachineBehaviour", this, [&] {
            switch (static_cast<Hook>(hook)) {
                case Hook::Enter:
                    b->OnStateEnter(*this, info);
                    break;
                case Hook::Update:
                    b->OnStateUpdate(*this, info);
                    break;
                case Hook::Exit:
                    b->OnStateExit(*this, info);
                    break;
            }
        });
        // The list being walked belongs to this animator, so the loop cannot go on once a
        // behaviour has destroyed it.
        if (!self) return;
    }
}

// Switches at once, without a blend: an incoming state gets its Exit hook first, then the current
// one, then the new state gets Enter. Each hook may destroy the animator, hence the check after
// each Exit.
void Animator::Enter(int state, float normalizedTime) {
    Ref<Animator> self(this);
    if (next_.state >= 0) {
        int leaving = next_.state;
        // Cleared before the hook, so that a Play made from inside it does not exit the same state
        // twice.
        next_ = {};
        CallBehaviours(leaving, static_cast<int>(Hook::Exit));
        if (!self) return;
    }
    if (current_.state >= 0) {
        CallBehaviours(current_.state, static_cast<int>(Hook::Exit));
        if (!self) return;
    }
    const auto& clip = controller_->state(state).clip;
    // Half-way into a 4 s clip starts at 2 s. The fresh flag makes the first Run include events
    // lying exactly at the start time.
    current_ = {state, std::max(0.0f, normalizedTime) * (clip ? clip->length() : 0), true};
    CallBehaviours(state, static_cast<int>(Hook::Enter));
}

// The current state keeps playing beside the new one; its Exit hook follows in FinishTransition.
void Animator::StartTransition(int state, float seconds) {
    next_ = {state, 0, true};
    blendElapsed_ = 0;
    blendDuration_ = seconds;
    CallBehaviours(state, static_cast<int>(Hook::Enter));
}

void Animator::FinishTransition() {
    Ref<Animator> self(this);
    // Called while current_ still describes the leaving state, since the hook's info is read from
    // it.
    CallBehaviours(current_.state, static_cast<int>(Hook::Exit));
    if (!self) return;
    // The incoming state keeps the time it reached during the blend instead of starting over.
    current_ = next_;
    next_ = {};
}

void Animator::Play(std::string_view state, float normalizedTime) {
    int i = controller_ ? controller_->StateIndex(state) : -1;
    if (i < 0) {
        Log::Warning("Animator: no state \"" + std::string(state) + "\" to play");
        return;
    }
    Enter(i, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float seconds) {
    int i = controller_ ? controller_->StateIndex(state) : -1;
    if (i < 0) {
        Log::Warning("Animator: no state \"" + std::string(state) + "\" to cross-fade to");
        return;
    }
    // With no duration, or nothing playing to blend from, the state is entered directly.
    if (seconds <= 0 || current_.state < 0)
        Enter(i, 0);
    else
        StartTransition(i, seconds);
}

// Returns to the state before the first Advance, with parameters at their defaults. Exit hooks are
// not called, and resolved bindings are kept.
void Animator::Rebind() {
    current_ = {};
    next_ = {};
    params_.clear();
    SyncParameters();
}

void Animator::OnEnable() {
    // The first enable skips this, so parameters set or copied beforehand survive; each later
    // enable starts over.
    if (disabledOnce_) Rebind();
}

void Animator::OnDisable() {
    disabledOnce_ = true;
}

void Animator::Update() {
    Advance(updateMode_ == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// ---- running ----

bool Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    // Returns false when a handler destroyed the animator or switched its state, and callers must
    // then stop. Time running backwards, from a negative speed, fires nothing.
    if (clip.events().empty() || to < from) return true;
    const auto events = clip.events();  // handlers may add or remove events
    Ref<Animator> self(this);
    const Playing before = current_;
    // The start is excluded and the end included, so an event on a frame boundary fires once: with
    // steps 0 to 0.5 and 0.5 to 1, an event at 0.5 belongs to the first. A newly entered state
    // includes its start, so an event at 0 fires too.
    auto due = [&](float at) { return (includeFrom ? at >= from : at > from) && at <= to; };
    auto fire = [&](const AnimationEvent& e) {
        // Gathered before any call because a handler may add or remove components; the Ref shows
        // whether a receiver still exists.
        std::vector<std::pair<Ref<Component>, AnimationEventReceiver*>> receivers;
        for (auto& c : gameObject()->components())
            if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.emplace_back(c.get(), r);
        for (auto& entry : receivers) {
            if (!entry.first) continue;
            AnimationEventReceiver* receiver = entry.second;
            World::Guard("Animation event", entry.first.get(), [&] { receiver->OnAnimationEvent(e); });
            if (!self) return false;
        }
        // Entering a state sets the fresh flag, so even a Play of the same state is noticed here.
        return current_.state == before.state && current_.fresh == before.fresh;
    };
    const float len = clip.length();
    if (!clip.loop() || len <= 0) {
        for (const AnimationEvent& e : events)
            if (due(e.time) && !fire(e)) return false;
        return true;
    }
    // Time keeps counting across loops, so each pass shifts the events by its start. For a 2 s
    // clip going from 3.5 to 4.5, passes 1 and 2 are checked: an event at 1.8 fires at 3.8, one at
    // 0.5 at 4.5. Events in passes beyond the cap are dropped.
    const int first = std::max(0, static_cast<int>(std::floor(from / len)));
    const int last = std::min(static_cast<int>(std::floor(to / len)), first + kMaxLoopsPerAdvance);
    for (int k = first; k <= last; ++k)
        for (const AnimationEvent& e : events)
            if (due(static_cast<float>(k) * len + e.time) && !fire(e)) return false;
    return true;
}

bool Animator::Run(Playing& p, float dt) {
    const AnimatorState& s = controller_->state(p.state);
    const float from = p.time;
    const bool fresh = p.fresh;
    // Time and flag are updated before the events fire, so handlers see the time reached and
    // FireEvents can recognise a newly entered state.
    p.time = std::max(0.0f, from + dt * s.speed);
    p.fresh = false;
    return !s.clip || FireEvents(*s.clip, from, p.time, fresh);
}

// Every condition has to hold, so an empty list passes and an unknown parameter fails.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        int i = Param(c.parameter, "condition");
        if (i < 0) return false;
        float v =
            i < static_cast<int>(params_.size()) ? params_[i] : controller_->parameters()[i].defaultValue;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v != 0;
                break;
            case ConditionMode::IfNot:
                ok = v == 0;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
            case ConditionMode::Equals:
                // Exact comparison works for Int parameters, as a float holds whole numbers
                // exactly up to 16777216.
                ok = v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::TakeTransition() {
    auto take = [&](const AnimatorTransition& t, bool fromAnyState) {
        int target = controller_->StateIndex(t.to);
        if (target < 0) {
            if (warned_.insert("state:" + t.to).second)
                Log::Warning("Animator controller " + controller_->name() + ": transition to unknown state " +
                             t.to);
            return false;
        }
        if (fromAnyState && !t.canTransitionToSelf && target == current_.state) return false;
        // A transition with neither an exit time nor a condition is never taken by itself.
        if (!t.hasExitTime && t.conditions.empty()) return false;
        // Since normalized time keeps growing, an exit time of 0.75 stays satisfied in all later
        // passes of a loop.
        if (t.hasExitTime && InfoOf(current_).normalizedTime < t.exitTime) return false;
        if (!ConditionsHold(t)) return false;
        // Triggers are used up only once the whole transition is accepted, so a failed condition
        // leaves them set. This comes before the state change, whose hooks may set a trigger
        // again.
        for (const AnimatorCondition& c : t.conditions) {
            int i = controller_->ParameterIndex(c.parameter);
            if (controller_->parameters()[i].type == AnimatorParameterType::Trigger) params_[i] = 0;
        }
        if (t.duration > 0)
            StartTransition(target, t.duration);
        else
            Enter(target, 0);
        return true;
    };
    // The first transition that qualifies wins, in list order, with those from any state ahead of
    // the current state's own.
    for (const AnimatorTransition& t : controller_->anyStateTransitions())
        if (take(t, true)) return;
    for (const AnimatorTransition& t : controller_->state(current_.state).transitions)
        if (take(t, false)) return;
}

// Resolves a clip's tracks once and caches the result by clip address. Curves are not copied, as
// Sample reads them from the clip. A track without a target is left out with a single warning.
const Animator::ClipBindings& Animator::BindingsFor(const AnimationClip& clip) {
    auto& slot = bindings_[&clip];
    if (slot && slot->trackCount == clip.tracks().size()) return *slot;
    slot = std::make_unique<ClipBindings>();
    slot->trackCount = clip.tracks().size();
    auto warn = [&](const std::string& what) {
        if (warned_.insert(what).second)
            Log::Warning("Animator on \"" + gameObject()->name() + "\", clip " + clip.name() + ": " + what);
    };
    for (size_t i = 0; i < clip.tracks().size(); ++i) {
        const AnimationTrack& track = clip.tracks()[i];
        Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
        if (!target) {
            warn("no object at \"" + track.path + "\"");
            continue;
        }
        Binding b;
        b.target = target;
        b.track = i;
        // Splits at the last dot: "localPosition.x" gives base "localPosition" and axis "x".
        // Built-in names are tested first, so a registered setter of the same name is not
        // consulted.
        const auto dot = track.property.rfind('.');
        const std::string base = dot == std::string::npos ? "" : track.property.substr(0, dot);
        const std::string axis = dot == std::string::npos ? "" : track.property.substr(dot + 1);
        const int axisIndex = axis == "x" ? 0 : axis == "y" ? 1 : axis == "z" ? 2 : -1;
        if (axisIndex >= 0 &&
            (base == "localPosition" || base == "localScale" || base == "localEulerAngles")) {
            b.kind = base == "localPosition" ? Binding::Kind::Position
                     : base == "localScale"  ? Binding::Kind::Scale
                                             : Binding::Kind::Euler;
            b.axis = axisIndex;
        } else if (track.property == "alpha") {
            b.kind = Binding::Kind::Alpha;
            b.group = target->gameObject()->GetComponent<CanvasGroup>();
            if (!b.group) {
                warn("no canvas group at \"" + track.path + "\" for alpha");
                continue;
            }
        } else if (const auto* setter = AnimationProperties::Find(track.property)) {
            b.custom = setter;
        } else {
            warn("unknown property \"" + track.property + "\"");
            continue;
        }
        slot->list.push_back(std::move(b));
    }
    return *slot;
}

void Animator::Sample() {
    // Taken out while in use: a value applied may run code that samples this animator again.
    std::vector<Sampled> values = std::move(sampled_);
    // Clearing keeps the capacity, so regular frames reuse the same memory.
    values.clear();
    auto evaluate = [&](const Playing& p, std::vector<Sampled>& out) {
        const auto& clip = controller_->state(p.state).clip;
        if (!clip || clip->tracks().empty()) return;
        const float t = ClipTime(*clip, p.time);
        for (const Binding& b : BindingsFor(*clip).list)
            out.push_back({&b, clip->tracks()[b.track].curve.Evaluate(t)});
    };
    evaluate(current_, values);
    if (next_.state >= 0) {
        // The weight runs from 0 to 1 over the blend; without a duration the incoming state counts
        // fully.
        const float w = blendDuration_ > 0 ? std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f) : 1.0f;
        std::vector<Sampled> incoming = std::move(incoming_);
        incoming.clear();
        evaluate(next_, incoming);
        // A property in both clips is interpolated: 10 and 20 at weight 0.25 give 12.5. One found
        // only in the incoming clip is applied in full from the start, and one found only in the
        // current clip keeps its full value.
        for (const Sampled& in : incoming) {
            auto same = std::find_if(values.begin(), values.end(),
                                     [&](const Sampled& v) { return v.binding->SameProperty(*in.binding); });
            if (same != values.end())
                same->v += (in.v - same->v) * w;
            else
                values.push_back(in);
        }
        incoming_ = std::move(incoming);
    }
    // Written after both states are evaluated, so blended properties go straight to their mixed
    // value.
    for (const Sampled& v : values) v.binding->Apply(v.v);
    sampled_ = std::move(values);
}

void Animator::Advance(float dt) {
    if (!controller_ || controller_->stateCount() == 0 || !gameObject()) return;
    SyncParameters();
    Ref<Animator> self(this);
    if (current_.state < 0) {
        Enter(controller_->defaultState(), 0);
        if (!self) return;
    }
    // Blend time uses this step too, so the animator's speed scales cross-fades, whereas a state's
    // own speed affects only its clip.
    const float step = dt * speed_;
    if (!Run(current_, step)) return;
    if (next_.state >= 0) {
        if (!Run(next_, step)) return;
        blendElapsed_ += step;
        // Done before sampling, so the frame that completes the blend shows the new state alone.
        if (blendElapsed_ >= blendDuration_) FinishTransition();
        if (!self) return;
    }
    // The pose of the time reached is written before leaving, so a clip that ends into another
    // state still shows its last frame.
    Sample();
    // Transitions are not considered during a cross-fade, so one has to finish before the next can
    // be taken.
    if (next_.state < 0) {
        const Playing before = current_;
        TakeTransition();
        if (!self) return;
        // Shows the new state's pose in this same frame. The fresh flag also catches a transition
        // back into the same state, where the index alone would look unchanged.
        if (current_.state != before.state || current_.fresh || next_.state >= 0) Sample();
    }
    // Runs after the pose is written, so what a behaviour changes on the object is not overwritten
    // until the next sample. An incoming state gets no Update call until its blend is over.
    CallBehaviours(current_.state, static_cast<int>(Hook::Update));
}

}  // namespace engine

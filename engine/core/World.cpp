/*
 * Moves behaviours through Awake, OnEnable, Start, the frame hooks, OnDisable and OnDestroy, and
 * keeps the queues for deferred destroys and delayed invokes, all in one shared state. Refresh
 * enters a behaviour in the live and phase lists or takes it out. Callbacks may change these lists
 * while they are being walked, so loops go by index, removal only blanks or flags an entry, and
 * RunDestroys closes the gaps afterwards. Exceptions from the hooks are logged and do not stop the
 * others.
 */
#include "engine/core/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct InvokeEntry {
    Ref<Behaviour> owner;
    // Only compared, never dereferenced, so entries can be matched to their owner without going
    // through the reference.
    const Behaviour* ownerKey;
    std::string name;
    std::function<void()> fn;
    double due;
    float rate;  // <= 0: once
    // Cleared by cancelling or by a one-shot run; RunDestroys erases the entry later.
    bool alive;
};

struct PendingDestroy {
    Ref<Object> target;
    // Game time, or -1 for the next RunDestroys whatever the clock says.
    double due;
};

struct WorldState {
    int buildDepth = 0;
    std::vector<Ref<Behaviour>> pendingAwake;
    // Plain pointers, null where a behaviour was taken out; each behaviour's liveIndex_ holds its
    // slot.
    std::vector<Behaviour*> live;
    // The live behaviours with each frame hook (Update, FixedUpdate, LateUpdate), in live order,
    // so a phase visits only those that have something to run.
    std::array<std::vector<Behaviour*>, detail::kFrameHookCount> phases;
    bool liveHoles = false;
    std::vector<Ref<Behaviour>> pendingStart;
    std::vector<InvokeEntry> invokes;
    std::vector<PendingDestroy> destroys;
};

WorldState& W() {
    static WorldState w;
    return w;
}

std::string TypeName(const Object* obj) {
    if (!obj) return "?";
    const char* mangled = typeid(*obj).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                             std::free);
    std::string type = status == 0 && d ? d.get() : mangled;
    if (auto* c = dynamic_cast<const Component*>(obj); c && c->gameObject())
        return type + " on \"" + c->gameObject()->name() + "\"";
    return type;
}

unsigned PhaseBit(int phase) {
    return 1u << static_cast<unsigned>(phase);
}

void Compact(std::vector<Behaviour*>& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

}  // namespace

World::BuildScope::BuildScope() {
    ++W().buildDepth;
}

World::BuildScope::~BuildScope() {
    auto& w = W();
    if (--w.buildDepth > 0) return;
    // Taken out of the shared state first: an Awake run below may open and close its own scope,
    // which fills and drains pendingAwake again.
    auto pending = std::move(w.pendingAwake);
    w.pendingAwake.clear();
    for (auto& r : pending)
        if (Behaviour* b = r.get()) Refresh(b);
}

bool World::building() {
    return W().buildDepth > 0;
}

void World::Guard(const char* what, const Object* obj, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " of " + TypeName(obj) + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " of " + TypeName(obj) + " failed with an unknown exception");
    }
}

// Compares the state the behaviour should have with the flags of what has already run, so a
// repeated call changes nothing. Flags and lists are updated before each hook, so a Refresh from
// inside the hook does not run it twice, and a hook that throws is not retried.
void World::Refresh(Behaviour* b) {
    if (!b || b->destroyed_) return;
    GameObject* go = b->gameObject();
    if (!go) return;
    auto& w = W();
    bool active = go->activeInHierarchy() && !go->isDestroying();
    if (active && !b->awoken_) {
        if (w.buildDepth > 0) {
            // Listing a behaviour twice is harmless, since the second Refresh finds it already
            // awoken.
            w.pendingAwake.emplace_back(b);
            return;
        }
        b->awoken_ = true;
        Ref<Behaviour> self(b);
        Guard("Awake", b, [b] { b->Awake(); });
        // Awake may have destroyed the behaviour or switched its object off, so the reference is
        // checked and the active state read again.
        if (!self) return;
        active = go->activeInHierarchy() && !go->isDestroying();
    }
    bool want = active && b->enabled_ && b->awoken_ && !b->destroyed_;
    if (want && !b->onEnableCalled_) {
        b->onEnableCalled_ = true;
        b->liveIndex_ = static_cast<int>(w.live.size());
        b->frameHooks_ = b->frameHooks();
        w.live.push_back(b);
        for (int phase = 0; phase < detail::kFrameHookCount; ++phase) {
            if (!(b->frameHooks_ & PhaseBit(phase))) continue;
            b->phaseIndex_[phase] = static_cast<int>(w.phases[phase].size());
            w.phases[phase].push_back(b);
        }
        // Only a behaviour that has never started is queued; switching it off and on later does
        // not repeat Start.
        if (!b->started_) w.pendingStart.emplace_back(b);
        Guard("OnEnable", b, [b] { b->OnEnable(); });
    } else if (!want && b->onEnableCalled_) {
        b->onEnableCalled_ = false;
        Unregister(b);
        Guard("OnDisable", b, [b] { b->OnDisable(); });
    }
}

// Blanks the slots instead of erasing them, so other behaviours' indices and any running loop stay
// valid. A slot is touched only if it still holds this behaviour, because Reset empties the lists
// without resetting the stored indices.
void World::Unregister(Behaviour* b) {
    auto& w = W();
    if (b->liveIndex_ >= 0 && b->liveIndex_ < static_cast<int>(w.live.size()) && w.live[b->liveIndex_] == b) {
        w.live[b->liveIndex_] = nullptr;
        w.liveHoles = true;
    }
    b->liveIndex_ = -1;
    for (int phase = 0; phase < detail::kFrameHookCount; ++phase) {
        int& i = b->phaseIndex_[phase];
        auto& list = w.phases[phase];
        if (i >= 0 && i < static_cast<int>(list.size()) && list[i] == b) list[i] = nullptr;
        i = -1;
    }
}

// Bookkeeping only: no OnDisable or OnDestroy runs from here.
void World::OnBehaviourDestroyed(Behaviour* b) {
    b->destroyed_ = true;
    if (b->onEnableCalled_) {
        b->onEnableCalled_ = false;
        Unregister(b);
    }
    Coroutines::StopAll(b);
    CancelInvokes(b, nullptr);
}

// Lists an object's own behaviours before those of its children. References are kept because hooks
// run later may delete some of them.
void World::CollectBehaviours(GameObject* go, std::vector<Ref<Behaviour>>& out) {
    for (auto& c : go->components())
        if (auto* b = c->AsBehaviour()) out.emplace_back(b);
    for (Transform* child : go->transform()->children()) CollectBehaviours(child->gameObject(), out);
}

// For a GameObject, OnDisable runs across the whole subtree before the first OnDestroy, and the
// object is deleted last. The destroying_ and destroyed_ flags make a nested call for the same
// target return at once.
void World::DestroyImmediate(Object* obj) {
    if (!obj) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->destroying_) return;
        std::vector<Ref<Behaviour>> behaviours;
        CollectBehaviours(go, behaviours);
        // Mark the whole subtree first so that Refresh disables and nothing re-awakes.
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->destroying_ = true;
            for (Transform* c : g->transform()->children()) stack.push_back(c->gameObject());
        }
        for (auto& r : behaviours)
            if (Behaviour* b = r.get()) Refresh(b);
        for (auto& r : behaviours) {
            Behaviour* b = r.get();
            // A behaviour that never had Awake gets no OnDestroy either.
            if (!b || !b->awoken_) continue;
            Guard("OnDestroy", b, [b] { b->OnDestroy(); });
        }
        Ref<GameObject> alive(go);
        if (alive) delete go;
        return;
    }
    if (dynamic_cast<Transform*>(obj)) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject");
        return;
    }
    if (auto* c = dynamic_cast<Component*>(obj)) {
        GameObject* go = c->gameObject();
        if (auto* b = c->AsBehaviour()) {
            if (b->destroyed_) return;
            bool wasAwake = b->awoken_;
            // Done here rather than through Refresh, which would keep the behaviour enabled
            // because its GameObject is not being destroyed.
            if (b->onEnableCalled_) {
                b->onEnableCalled_ = false;
                Unregister(b);
                Guard("OnDisable", b, [b] { b->OnDisable(); });
            }
            b->destroyed_ = true;
            if (wasAwake) Guard("OnDestroy", b, [b] { b->OnDestroy(); });
        }
        if (go) go->RemoveComponent(c);
        return;
    }
    delete obj;
}

void World::Destroy(Object* obj, float delay) {
    if (!obj) return;
    // At game time 10 a delay of 2 is due at 12; a zero or negative delay stores -1.
    W().destroys.push_back({Ref<Object>(obj), delay > 0 ? Time::timeAsDouble() + delay : -1.0});
}

bool World::IsPendingDestroy(const Object* obj) {
    for (auto& d : W().destroys)
        if (d.target.get() == obj) return true;
    return false;
}

void World::RunDestroys() {
    auto& w = W();
    // Due targets are collected before any is destroyed, because the hooks may call Destroy and
    // grow the queue. Requests made that way wait for the next call.
    std::vector<Ref<Object>> due;
    double now = Time::timeAsDouble();
    auto it = std::remove_if(w.destroys.begin(), w.destroys.end(), [&](const PendingDestroy& d) {
        if (!d.target) return true;
        if (d.due < 0 || now >= d.due) {
            due.push_back(d.target);
            return true;
        }
        return false;
    });
    w.destroys.erase(it, w.destroys.end());
    for (auto& r : due)
        if (Object* o = r.get()) DestroyImmediate(o);
    ReindexLive();
    w.invokes.erase(
        std::remove_if(w.invokes.begin(), w.invokes.end(), [](const InvokeEntry& e) { return !e.alive; }),
        w.invokes.end());
}

// Shifts entries, so it must not run while a loop is walking these lists. A, null, C becomes A, C,
// and C's index drops from 2 to 1.
void World::ReindexLive() {
    auto& w = W();
    if (!w.liveHoles) return;
    w.liveHoles = false;
    Compact(w.live);
    for (size_t i = 0; i < w.live.size(); ++i) w.live[i]->liveIndex_ = static_cast<int>(i);
    for (int phase = 0; phase < detail::kFrameHookCount; ++phase) {
        auto& list = w.phases[phase];
        Compact(list);
        for (size_t i = 0; i < list.size(); ++i) list[i]->phaseIndex_[phase] = static_cast<int>(i);
    }
}

void World::RunStarts() {
    auto& w = W();
    // Starts may enable more behaviours; those start in this same pass.
    for (int round = 0; round < 8 && !w.pendingStart.empty(); ++round) {
        auto pending = std::move(w.pendingStart);
        w.pendingStart.clear();
        for (auto& r : pending) {
            Behaviour* b = r.get();
            // One switched off before its Start is listed again when it is switched back on.
            if (!b || b->started_ || !b->onEnableCalled_) continue;
            b->started_ = true;
            Guard("Start", b, [b] { b->Start(); });
        }
        // If only switched-off or deleted behaviours are left, another round would start nothing.
        bool anyReady = false;
        for (auto& r : w.pendingStart)
            if (Behaviour* b = r.get(); b && b->onEnableCalled_) anyReady = true;
        if (!anyReady) break;
    }
}

void World::RunPhase(const char* what, void (Behaviour::*hook)(), int phase) {
    auto& list = W().phases[phase];
    // Behaviours enabled during the phase are appended and not started yet, so they wait.
    size_t n = list.size();
    // The size is tested again because a hook may shrink the list, as Reset does. Exceptions are
    // caught in place, which spares a std::function for each call to Guard.
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (!b || !b->started_) continue;
        try {
            (b->*hook)();
        } catch (const std::exception& e) {
            Log::Error(std::string(what) + " of " + TypeName(b) + " failed: " + e.what());
        } catch (...) {
            Log::Error(std::string(what) + " of " + TypeName(b) + " failed with an unknown exception");
        }
    }
}

void World::RunUpdate() {
    RunPhase("Update", &Behaviour::Update, kUpdatePhase);
}
void World::RunFixedUpdate() {
    RunPhase("FixedUpdate", &Behaviour::FixedUpdate, kFixedUpdatePhase);
}
void World::RunLateUpdate() {
    RunPhase("LateUpdate", &Behaviour::LateUpdate, kLateUpdatePhase);
}

void World::BroadcastFocus(bool hasFocus) {
    auto& w = W();
    size_t n = w.live.size();
    for (size_t i = 0; i < n && i < w.live.size(); ++i) {
        Behaviour* b = w.live[i];
        if (!b) continue;
        Guard("OnApplicationFocus", b, [&] { b->OnApplicationFocus(hasFocus); });
    }
}

// Includes behaviours that have not started yet. Those enabled by fn are not visited, and those it
// disables further on are skipped as blanks.
void World::ForEachLive(const std::function<void(Behaviour&)>& fn) {
    auto& w = W();
    size_t n = w.live.size();
    for (size_t i = 0; i < n && i < w.live.size(); ++i)
        if (Behaviour* b = w.live[i]) Guard("callback", b, [&] { fn(*b); });
}

size_t World::LiveCount() {
    size_t n = 0;
    for (Behaviour* b : W().live)
        if (b) ++n;
    return n;
}

void World::AddInvoke(Behaviour* owner, const std::string& name, std::function<void()> fn, float delay,
                      float rate) {
    W().invokes.push_back({Ref<Behaviour>(owner), owner, name, std::move(fn),
                           Time::timeAsDouble() + std::max(0.0f, delay), rate, true});
}

// A null name cancels everything the owner has scheduled. Entries are only flagged, so RunInvokes
// can keep walking by index.
void World::CancelInvokes(const Behaviour* owner, const std::string* name) {
    for (auto& e : W().invokes)
        if (e.ownerKey == owner && (!name || e.name == *name)) e.alive = false;
}

bool World::HasInvoke(const Behaviour* owner, const std::string& name) {
    for (auto& e : W().invokes)
        if (e.alive && e.ownerKey == owner && e.name == name) return true;
    return false;
}

void World::RunInvokes() {
    auto& w = W();
    double now = Time::timeAsDouble();
    size_t n = w.invokes.size();
    for (size_t i = 0; i < n && i < w.invokes.size(); ++i) {
        if (!w.invokes[i].alive || now < w.invokes[i].due) continue;
        Behaviour* owner = w.invokes[i].owner.get();
        if (!owner) {
            w.invokes[i].alive = false;
            continue;
        }
        // Copied because the callback may add invokes, which can reallocate the vector and move
        // the entry.
        auto fn = w.invokes[i].fn;
        // Updated before the call, so a one-shot callback can schedule itself again. Repeats
        // advance from the due time, not from now, and run once per call: due 1.0 with rate 0.1 at
        // time 1.35 runs once and is next due at 1.1, which the following call catches up.
        if (w.invokes[i].rate > 0)
            w.invokes[i].due += w.invokes[i].rate;
        else
            w.invokes[i].alive = false;
        Guard("Invoke", owner, fn);
    }
}

// Runs no hooks and leaves the flags on the behaviours as they are.
void World::Reset() {
    auto& w = W();
    w.pendingAwake.clear();
    w.live.clear();
    for (auto& list : w.phases) list.clear();
    w.liveHoles = false;
    w.pendingStart.clear();
    w.invokes.clear();
    w.destroys.clear();
    w.buildDepth = 0;
}

}  // namespace engine

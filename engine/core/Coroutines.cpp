/*
 * Runs coroutines across frames from one static list of entries. Starting a routine resumes it at
 * once, and it enters the list only if it is still suspended afterwards, its wait left in the
 * promise by an await_transform overload. Step then resumes the entries whose wait is Ready and
 * drops those that finished, failed or lost their owner. Stopping empties an entry's handle or,
 * for a routine that is being resumed, sets a flag that Resume reads once control returns. Emptied
 * entries keep their place until Step sweeps them, so indexes hold during the pass.
 */
#include "engine/core/Coroutines.h"

#include <algorithm>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Entry {
    CoroutineId id;
    // Owns the coroutine frame; empty means the routine is over and the entry awaits the sweep.
    Coroutine::Handle handle;
    Ref<Behaviour> owner;
    // Tells a routine started without an owner from one whose owner has since gone, as owner
    // yields null for both.
    bool hasOwner;
};

struct Scheduler {
    std::vector<Entry> entries;
    CoroutineId nextId = 1;
    // The owner of the routine being resumed, inherited by nested routines.
    Behaviour* currentOwner = nullptr;
    bool currentHasOwner = false;
    // A routine may stop itself while it runs; its frame is destroyed once it has suspended.
    struct Running {
        Coroutine::Handle handle;
        bool stopRequested;
    };
    // A stack, because a running routine can start another; the innermost is last.
    std::vector<Running> resuming;
};

Scheduler& S() {
    static Scheduler s;
    return s;
}

// Destroys a routine's frame, or defers that while the routine is the one running.
void Kill(Coroutine::Handle& h) {
    // Destroying a frame that is not suspended is undefined behaviour, so a routine found here is
    // only flagged. Resume then reports it as finished and its caller destroys the frame.
    for (auto& r : S().resuming) {
        if (r.handle == h) {
            r.stopRequested = true;
            return;
        }
    }
    h.destroy();
    h = {};
}

bool Ready(const CoroutineWait& w) {
    // A wait begun in frame 10 can end in frame 11 at the earliest, even one of zero seconds.
    if (Time::frameCount() <= w.frame) return false;
    switch (w.kind) {
        case CoroutineWait::Kind::Frame:
            return true;
        case CoroutineWait::Kind::Scaled:
            return Time::timeAsDouble() >= w.until;
        case CoroutineWait::Kind::Realtime:
            return Time::realtimeAsDouble() >= w.until;
        case CoroutineWait::Kind::Until:
            // An empty predicate counts as met, so it cannot block the routine forever.
            return !w.predicate || w.predicate();
    }
    return true;
}

// Resumes once; true when the routine is finished (or failed) and must be dropped.
bool Resume(Coroutine::Handle h, Behaviour* owner, bool hasOwner) {
    Scheduler& s = S();
    // Saved and restored because resumes nest: a routine started by this one runs its first
    // stretch inside h.resume().
    Behaviour* prevOwner = s.currentOwner;
    bool prevHas = s.currentHasOwner;
    s.currentOwner = owner;
    s.currentHasOwner = hasOwner;
    s.resuming.push_back({h, false});
    h.resume();
    // Nested resumes have popped their own records by now, so back() is this routine's again.
    bool stopped = s.resuming.back().stopRequested;
    s.resuming.pop_back();
    s.currentOwner = prevOwner;
    s.currentHasOwner = prevHas;
    if (stopped) return true;
    // unhandled_exception stored the error in the promise; rethrowing it gives access to its text,
    // and it ends in the log without reaching the frame loop.
    if (auto err = h.promise().error) {
        h.promise().error = nullptr;
        try {
            std::rethrow_exception(err);
        } catch (const std::exception& e) {
            Log::Error(std::string("Coroutine failed: ") + e.what());
        } catch (...) {
            Log::Error("Coroutine failed with an unknown exception");
        }
        return true;
    }
    return h.done();
}

CoroutineId StartWith(Coroutine routine, Behaviour* owner, bool hasOwner) {
    Coroutine::Handle h = routine.release();
    if (!h) return 0;
    // Over within its first stretch, so no entry is made. Ids start at 1, so 0 matches no entry
    // and IsRunning(0) is false, which lets a waiting parent go on.
    if (Resume(h, owner, hasOwner)) {
        h.destroy();
        return 0;
    }
    Scheduler& s = S();
    CoroutineId id = s.nextId++;
    s.entries.push_back({id, h, Ref<Behaviour>(owner), hasOwner});
    return id;
}

}  // namespace

WaitUntil WaitFor(const AsyncOperation& op) {
    // Only the address is kept, so op must outlive the wait.
    const AsyncOperation* p = &op;
    return WaitUntil{[p] { return p->isDone(); }};
}

std::suspend_always Coroutine::promise_type::await_transform(NextFrame) {
    wait = {CoroutineWait::Kind::Frame, 0, {}, Time::frameCount()};
    return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitForSeconds w) {
    // until is a point in game time, not a countdown: waiting 2.5 seconds at time 10 stores 12.5.
    wait = {CoroutineWait::Kind::Scaled, Time::timeAsDouble() + w.seconds, {}, Time::frameCount()};
    return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = {CoroutineWait::Kind::Realtime, Time::realtimeAsDouble() + w.seconds, {}, Time::frameCount()};
    return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitUntil w) {
    wait = {CoroutineWait::Kind::Until, 0, std::move(w.predicate), Time::frameCount()};
    return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitWhile w) {
    auto pred = std::move(w.predicate);
    wait = {CoroutineWait::Kind::Until, 0, [pred] { return !pred(); }, Time::frameCount()};
    return {};
}
std::suspend_always Coroutine::promise_type::await_transform(Coroutine&& child) {
    CoroutineId id = Coroutines::StartChild(std::move(child));
    // The child already ran up to its first wait; the parent goes on from the next frame.
    wait = {CoroutineWait::Kind::Until, 0, [id] { return !Coroutines::IsRunning(id); }, Time::frameCount()};
    return {};
}

CoroutineId Coroutines::Start(Coroutine routine, Behaviour* owner) {
    return StartWith(std::move(routine), owner, owner != nullptr);
}

CoroutineId Coroutines::StartChild(Coroutine child) {
    Scheduler& s = S();
    // Resume keeps currentOwner set to the parent's owner while the parent runs, and the parent's
    // co_await happens within that span.
    return StartWith(std::move(child), s.currentOwner, s.currentHasOwner);
}

void Coroutines::Stop(CoroutineId id) {
    auto& e = S().entries;
    // Entries are emptied and not erased, because a routine may call this while Step is walking
    // the list.
    for (auto& entry : e) {
        if (entry.id == id && entry.handle) Kill(entry.handle);
    }
}

void Coroutines::StopAll(const Behaviour* owner) {
    for (auto& entry : S().entries) {
        // Without the hasOwner test, a null owner would match the routines that were started
        // without one.
        if (entry.hasOwner && entry.handle && entry.owner.get() == owner) Kill(entry.handle);
    }
}

bool Coroutines::IsRunning(CoroutineId id) {
    for (auto& entry : S().entries)
        if (entry.id == id) return static_cast<bool>(entry.handle);
    return false;
}

void Coroutines::Step() {
    Scheduler& s = S();
    // Routines started during this step are appended and wait for a later frame anyway.
    size_t count = s.entries.size();
    for (size_t i = 0; i < count && i < s.entries.size(); ++i) {
        Entry& e = s.entries[i];
        if (!e.handle) continue;
        Behaviour* owner = e.owner.get();
        // Looks at whether the object is active, not at the behaviour's enabled flag. The routine
        // is destroyed, not paused, so reactivating the object does not bring it back.
        if (e.hasOwner && (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy())) {
            e.handle.destroy();
            e.handle = {};
            continue;
        }
        if (!Ready(e.handle.promise().wait)) continue;
        Coroutine::Handle h = e.handle;
        bool finished = Resume(h, owner, e.hasOwner);
        // Resuming may have appended entries: re-read by index.
        Entry& again = s.entries[i];
        // The handle is still set after a routine stopped itself, since Kill only flagged it; the
        // frame is freed here.
        if (finished && again.handle) {
            again.handle.destroy();
            again.handle = {};
        }
    }
    s.entries.erase(
        std::remove_if(s.entries.begin(), s.entries.end(), [](const Entry& e) { return !e.handle; }),
        s.entries.end());
}

void Coroutines::Clear() {
    for (auto& e : S().entries)
        if (e.handle) e.handle.destroy();
    // nextId keeps counting, so an id from before the clear does not match a later routine.
    S().entries.clear();
}

size_t Coroutines::Count() {
    size_t n = 0;
    // Counts handles and not entries, as stopped routines stay listed until the next sweep.
    for (auto& e : S().entries)
        if (e.handle) ++n;
    return n;
}

}  // namespace engine

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;

// Owns the lifecycle bookkeeping: which behaviours are live, which still need Start, deferred
// destroys, delayed invokes. The frame loop drives it.
class World {
  public:
    // While a build scope is open (a prefab or scene being assembled) no Awake/OnEnable runs;
    // closing the outermost scope runs them for everything made inside it.
    class BuildScope {
      public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };
    static bool building();

    // Brings a behaviour's lifecycle in line with its object's state.
    static void Refresh(Behaviour* b);

    // Deferred to the end of the frame (or after `delay` seconds of game time).
    static void Destroy(Object* obj, float delay = 0);
    static void DestroyImmediate(Object* obj);
    static bool IsPendingDestroy(const Object* obj);

    // Frame phases.
    static void RunStarts();
    static void RunUpdate();
    static void RunFixedUpdate();
    static void RunLateUpdate();
    static void RunInvokes();
    static void RunDestroys();
    static void BroadcastFocus(bool hasFocus);

    // Calls fn on every live behaviour, catching and logging what it throws.
    static void ForEachLive(const std::function<void(Behaviour&)>& fn);
    static size_t LiveCount();

    // Runs a callback so that an exception is logged instead of ending the frame.
    static void Guard(const char* what, const Object* obj, const std::function<void()>& fn);

    // Invoke bookkeeping (used by Behaviour).
    static void AddInvoke(Behaviour* owner, const std::string& name, std::function<void()> fn, float delay,
                          float rate);
    static void CancelInvokes(const Behaviour* owner, const std::string* name);
    static bool HasInvoke(const Behaviour* owner, const std::string& name);

    // Drops all bookkeeping (the objects themselves are owned by scenes).
    static void Reset();

  private:
    friend class Behaviour;
    friend class GameObject;
    static void Unregister(Behaviour* b);
    static void ReindexLive();
    // Indices of the frame hooks' lists (hook bit 1 << phase).
    static constexpr int kUpdatePhase = 0, kFixedUpdatePhase = 1, kLateUpdatePhase = 2;
    static void RunPhase(const char* what, void (Behaviour::*hook)(), int phase);
    static void CollectBehaviours(GameObject* go, std::vector<Ref<Behaviour>>& out);
    static void OnBehaviourDestroyed(Behaviour* b);
};

}  // namespace engine

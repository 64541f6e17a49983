#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutines.h"
#include "engine/core/GameObject.h"

namespace engine {

class Collider;
struct Collision;

// A component with the lifecycle hooks. Awake runs once the object is first active (after the
// prefab or scene that made it is complete); OnEnable/OnDisable follow the active-and-enabled
// state; Start runs before the first Update.
class Behaviour : public Component {
  public:
    Behaviour() = default;
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return onEnableCalled_; }
    Behaviour* AsBehaviour() final { return this; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
    virtual void OnCollisionExit(Collision& /*collision*/) {}

    CoroutineId StartCoroutine(Coroutine routine) { return Coroutines::Start(std::move(routine), this); }
    void StopCoroutine(CoroutineId id) { Coroutines::Stop(id); }
    void StopAllCoroutines() { Coroutines::StopAll(this); }

    // Delayed and repeated calls on game time, named so they can be cancelled.
    void Invoke(const std::string& name, std::function<void()> fn, float delay);
    void InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float rate);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

  private:
    friend class World;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnableCalled_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    int liveIndex_ = -1;
    unsigned frameHooks_ = 0;                                 // frameHooks(), read when it goes live
    int phaseIndex_[detail::kFrameHookCount] = {-1, -1, -1};  // place in the World's list per hook
};

}  // namespace engine

/*
 * Passes a behaviour's destruction, enabled changes and named timed calls on to World, with the
 * behaviour itself as the key.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Behaviour::~Behaviour() {
    World::OnBehaviourDestroyed(this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the two calls below, so they run with the new value.
    enabled_ = enabled;
    // A behaviour not attached to an object has no transform to give, hence the null.
    GameObject::ShapeChanged(gameObject() ? transform() : nullptr);
    World::Refresh(this);
}

void Behaviour::Invoke(const std::string& name, std::function<void()> fn, float delay) {
    // The -1 stands where InvokeRepeating passes its rate.
    World::AddInvoke(this, name, std::move(fn), delay, -1);
}

void Behaviour::InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float rate) {
    World::AddInvoke(this, name, std::move(fn), delay, rate);
}

void Behaviour::CancelInvoke(const std::string& name) {
    World::CancelInvokes(this, &name);
}
void Behaviour::CancelInvoke() {
    World::CancelInvokes(this, nullptr);
}
bool Behaviour::IsInvoking(const std::string& name) const {
    return World::HasInvoke(this, name);
}

}  // namespace engine

#pragma once
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;

namespace detail {
// Hook h is bit 1 << h; the World keeps one list of live behaviours per hook.
enum FrameHook : unsigned { kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4 };
inline constexpr int kFrameHookCount = 3;
// T's hook is Behaviour's own empty one. An override that cannot be named from here (one that is
// not public) does not count as empty.
template <class T>
concept EmptyUpdate = std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
template <class T>
concept EmptyFixedUpdate = std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
template <class T>
concept EmptyLateUpdate = std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
// The per-frame hooks of T that may do something.
template <class T>
constexpr unsigned FrameHooksOf() {
    return (EmptyUpdate<T> ? 0u : kUpdateHook) | (EmptyFixedUpdate<T> ? 0u : kFixedUpdateHook) |
           (EmptyLateUpdate<T> ? 0u : kLateUpdateHook);
}
}  // namespace detail

// Every component is cloneable so that live objects can be instantiated; this gives a class its
// copy-based Clone, and tells the frame loop which per-frame hooks the class has.
#define ENGINE_CLONEABLE(Type)                                                               \
    std::unique_ptr<::engine::Component> Clone() const override {                            \
        return std::make_unique<Type>(*this);                                                \
    }                                                                                        \
    unsigned frameHooks() const override {                                                   \
        /* a subclass that does not say so itself may have any of them */                    \
        return typeid(*this) == typeid(Type) ? ::engine::detail::FrameHooksOf<Type>() : ~0u; \
    }

class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    template <class T>
    T* GetComponent() const;

    // A copy of this component, not yet attached; references are remapped afterwards.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Bits of detail::FrameHook: the per-frame hooks this class has.
    virtual unsigned frameHooks() const = 0;
    // Points references into the cloned subtree at the copies.
    virtual void RemapRefs(const CloneMap&) {}
    // This component as a behaviour, else null: asked of every component whenever objects are
    // switched on or off, made or destroyed, where a dynamic_cast cost more than the rest.
    virtual Behaviour* AsBehaviour() { return nullptr; }

    // Copies are how clones start; the copy is not attached to any object.
    Component(const Component& other) : Object(other) {}

  private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

}  // namespace engine

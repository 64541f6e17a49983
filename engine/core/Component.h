#pragma once
#include <memory>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Every component is cloneable so that live objects can be instantiated; this gives a class its
// copy-based Clone.
#define ENGINE_CLONEABLE(Type)                                    \
    std::unique_ptr<::engine::Component> Clone() const override { \
        return std::make_unique<Type>(*this);                     \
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
    // Points references into the cloned subtree at the copies.
    virtual void RemapRefs(const CloneMap&) {}

    // Copies are how clones start; the copy is not attached to any object.
    Component(const Component& other) : Object(other) {}

  private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

}  // namespace engine

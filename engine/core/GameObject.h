#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Behaviour;

namespace detail {
int NextComponentTypeId();
// A small number per queried type, handed out in the order of first use: the key of an object's
// component lookups.
template <class T>
int ComponentTypeId() {
    static const int id = NextComponentTypeId();
    return id;
}
}  // namespace detail

// A node of the scene: active flag, layer, components (the first is always its Transform) and,
// through its Transform, children. Objects are owned by their scene; use Destroy to remove one.
class GameObject final : public Object {
  public:
    // A new object under `parent`, or a root of the scene being built (else the active scene).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The same with a transform of another kind (a canvas RectTransform).
    template <class TransformT>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
        return CreateWithTransform(std::move(name), std::make_unique<TransformT>(), parent);
    }
    static GameObject* CreateWithTransform(std::string name, std::unique_ptr<Transform> transform,
                                           Transform* parent);

    Transform* transform() const { return transform_; }
    template <class T>
    T* transformAs() const {
        // The transform is the first component, so the first match is it when it is a T.
        T* t = GetComponent<T>();
        return static_cast<const Transform*>(t) == transform_ ? t : nullptr;
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Counts the changes to what the hierarchy holds: objects made, destroyed, moved to another
    // parent or place among their siblings, or switched on or off, and components added, removed
    // or switched on or off. A cache of that shape compares it with the count it last saw.
    static unsigned long long shapeCount() { return shapeCount_; }
    // The same, counting only the changes inside trees of rectangles (the interface's canvases),
    // for caches of those trees that world objects coming and going should leave alone.
    static unsigned long long rectShapeCount() { return rectShapeCount_; }
    // `at`: the transform where the hierarchy changed (null: anywhere).
    static void ShapeChanged(const Transform* at);

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer & 31; }
    void SetLayerRecursively(int layer);

    Scene* scene() const;
    bool isDestroying() const { return destroying_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Attaches a component made elsewhere (a clone).
    Component* Attach(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(Lookup<T>().first);
    }
    // Calls fn on each component of type T in component order; fn must not add or remove
    // components of this object.
    template <class T, class Fn>
    void ForEachComponent(Fn&& fn) const {
        ComponentLookup l = Lookup<T>();
        if (l.count == 1) {
            fn(static_cast<T*>(l.first));
        } else if (l.count > 1) {
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) fn(t);
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents<T>(out);
        return out;
    }
    // Depth first, this object included.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g;
             g = g->transform_->parent() ? g->transform_->parent()->gameObject() : nullptr)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Removes a component at once (the deferred form is Destroy).
    void RemoveComponent(Component* component);

    ~GameObject() override;

  private:
    friend class Transform;
    friend class World;
    friend class SceneManager;
    GameObject(std::string name, std::unique_ptr<Transform> transform);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        AppendComponents<T>(out);
        for (Transform* child : transform_->children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }
    void UpdateActiveInHierarchy();
    void OnParentChanged(Transform* oldParent);

    // The answer to "components of type T" for one T: the first match and how many there are.
    // Kept per queried type until the component list changes, so queries made every frame cost a
    // compare or a short scan instead of a cast per component. The last answer for each type id
    // modulo kRecent sits in a slot of its own, in front of the full list.
    struct ComponentLookup {
        int type;
        int count;
        void* first;
    };
    static constexpr unsigned kRecent = 8;
    template <class T>
    ComponentLookup Lookup() const {
        const int type = detail::ComponentTypeId<T>();
        ComponentLookup& recent = recent_[static_cast<unsigned>(type) % kRecent];
        if (recent.type == type) [[likely]]
            return recent;
        return recent = LookupInList<T>(type);
    }
    template <class T>
    [[gnu::noinline]] ComponentLookup LookupInList(int type) const {
        for (const ComponentLookup& l : lookups_)
            if (l.type == type) return l;
        ComponentLookup l{type, 0, nullptr};
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && l.count++ == 0)
                l.first = const_cast<void*>(static_cast<const void*>(t));
        lookups_.push_back(l);
        return l;
    }
    // Counts a change of the components and clears the lookups.
    void ForgetLookups() const;
    void ClearLookups() const;
    // `at` or a transform above it carries a rectangle.
    static bool InRectTree(const Transform* at);
    static void Counted(bool inRects);
    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        ForEachComponent<T>([&out](T* t) { out.push_back(t); });
    }

    std::vector<std::unique_ptr<Component>> components_;
    // Both forgotten whenever components_ changes.
    mutable std::vector<ComponentLookup> lookups_;
    mutable std::array<ComponentLookup, kRecent> recent_ = EmptyRecent();
    static constexpr std::array<ComponentLookup, kRecent> EmptyRecent() {
        std::array<ComponentLookup, kRecent> empty{};
        for (auto& l : empty) l = {-1, 0, nullptr};
        return empty;
    }
    Transform* transform_ = nullptr;
    Scene* rootScene_ = nullptr;  // set while this object is a root
    static inline unsigned long long shapeCount_ = 0;
    static inline unsigned long long rectShapeCount_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    int layer_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine

/*
 * Builds, links and tears down the nodes of the scene tree. Outside a move or teardown, an object
 * hangs under a parent transform or stands in the root list of rootScene_; creation sets this up,
 * OnParentChanged switches it and the destructor undoes it. Component changes go through Attach
 * and RemoveComponent, which drop the cached lookups and count the change. The active state flows
 * down from parent to child, and World::Refresh is called for each behaviour it reaches.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {
// Where a new root object goes: the scene being built, else the active scene.
Scene* SceneForNewObjects();
}  // namespace detail

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : Object(std::move(name)) {
    // The raw pointer is taken before the move. Going in first makes the transform components_[0],
    // and so the last component the destructor destroys.
    transform_ = transform.get();
    transform_->gameObject_ = this;
    components_.push_back(std::move(transform));
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWithTransform(std::move(name), std::make_unique<Transform>(), parent);
}

GameObject* GameObject::CreateWithTransform(std::string name, std::unique_ptr<Transform> transform,
                                            Transform* parent) {
    auto* go = new GameObject(std::move(name), std::move(transform));
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
        ShapeChanged(go->transform_);
        // activeSelf_ starts true, so the parent's flag alone decides. A new object has no
        // children to update, so a plain copy is enough.
        go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    } else {
        Scene* scene = detail::SceneForNewObjects();
        go->rootScene_ = scene;
        if (scene) scene->roots_.push_back(go);
    }
    return go;
}

GameObject::~GameObject() {
    // Where the object was, found while it still has its place and its transform: the changes
    // below are counted there.
    const bool inRects = InRectTree(transform_);
    // ForgetLookups would not do here: it climbs from transform_, which is soon detached and at
    // the end destroyed. The saved answer stays valid throughout.
    auto forget = [this, inRects] {
        Counted(inRects);
        ClearLookups();
    };
    // Children first; they must not touch this object's lists while it goes.
    auto children = transform_->children_;
    transform_->children_.clear();
    for (Transform* c : children) {
        // With its parent link cut, the child's own destructor finds no parent to change.
        c->parent_ = nullptr;
        delete c->gameObject();
    }
    transform_->DetachFromParent();
    if (rootScene_) {
        auto& roots = rootScene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
        rootScene_ = nullptr;
    }
    // One at a time, so that a component going away never finds itself or a gone one.
    while (!components_.empty()) {
        std::unique_ptr<Component> last = std::move(components_.back());
        components_.pop_back();
        // The component has left the list but still exists, so queries from its destructor search
        // only the components that remain.
        forget();
        last.reset();
    }
    // Drops any lookup cached while the last component was going.
    forget();
}

namespace detail {
// Ids start at 0, which leaves -1 free to mark an empty slot in recent_.
int NextComponentTypeId() {
    static std::atomic<int> next{0};
    return next++;
}
}  // namespace detail

bool GameObject::InRectTree(const Transform* at) {
    for (const Transform* t = at; t; t = t->parent())
        if (t->hasRect()) return true;
    return false;
}

void GameObject::Counted(bool inRects) {
    ++shapeCount_;
    if (inRects) ++rectShapeCount_;
}

// A null place could be anywhere, so it raises both counters; a transform with no rectangle at or
// above it raises only shapeCount_.
void GameObject::ShapeChanged(const Transform* at) {
    Counted(!at || InRectTree(at));
}

void GameObject::ForgetLookups() const {
    ShapeChanged(transform_);
    ClearLookups();
}

// Both caches must go together: Lookup reads recent_ first, then lookups_, and either could still
// hold a pointer to a removed component.
void GameObject::ClearLookups() const {
    lookups_.clear();
    recent_ = EmptyRecent();
}

// Only a root holds rootScene_, so the answer is found by climbing to the top.
Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->transform_->parent()) g = g->transform_->parent()->gameObject();
    return g->rootScene_;
}

// The component must not be null. The owner is set and the lookups dropped before World::Refresh,
// so code run from there already finds the component on this object.
Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    ForgetLookups();
    if (auto* b = raw->AsBehaviour()) World::Refresh(b);
    return raw;
}

void GameObject::RemoveComponent(Component* component) {
    if (!component || component == transform_) return;
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it == components_.end()) return;
    // Held until the function returns, so the component is destroyed only after the list and the
    // lookups have let go of it.
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    ForgetLookups();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Counted even when an inactive parent leaves the effective state as it was.
    ShapeChanged(transform_);
    UpdateActiveInHierarchy();
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* c : transform_->children()) c->gameObject()->SetLayerRecursively(layer);
}

// Under an inactive parent the result is false whatever activeSelf_ says, and activeSelf_ is kept,
// so switching the parent on again restores the child. An unchanged result ends the walk, since
// the children depend on nothing else here.
void GameObject::UpdateActiveInHierarchy() {
    Transform* p = transform_->parent();
    bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Callbacks may change the lists: walk copies and re-check ownership.
    std::vector<Ref<Behaviour>> behaviours;
    for (auto& c : components_)
        if (auto* b = c->AsBehaviour()) behaviours.emplace_back(b);
    for (auto& r : behaviours)
        if (Behaviour* b = r.get(); b && b->gameObject() == this) World::Refresh(b);
    std::vector<Ref<Transform>> children(transform_->children().begin(), transform_->children().end());
    for (auto& c : children)
        if (Transform* t = c.get(); t && t->parent() == transform_)
            t->gameObject()->UpdateActiveInHierarchy();
}

// Runs once the transform already has its new parent. A move from one parent to another leaves the
// root lists alone; only gaining or losing a parent touches them.
void GameObject::OnParentChanged(Transform* oldParent) {
    Transform* p = transform_->parent();
    if (p && rootScene_) {
        auto& roots = rootScene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
        rootScene_ = nullptr;
    } else if (!p && !rootScene_) {
        // Back to the top level of the scene it was in.
        Scene* scene = nullptr;
        if (oldParent && oldParent->gameObject()) scene = oldParent->gameObject()->scene();
        if (!scene) scene = detail::SceneForNewObjects();
        rootScene_ = scene;
        if (scene) scene->roots_.push_back(this);
    }
    UpdateActiveInHierarchy();
}

}  // namespace engine

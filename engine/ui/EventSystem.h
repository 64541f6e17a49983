#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventData.h"

namespace engine {

// Sends handler calls to the components of one object, or of the nearest object up the hierarchy
// that has a handler. Disabled behaviours get nothing; a handler that throws is logged and the
// others still run.
class ExecuteEvents {
  public:
    // The nearest object from `go` upwards with an active handler of type H, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (GameObject* g = go; g;
             g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
            if (HasHandler<H>(g)) return g;
        return nullptr;
    }

    template <class H>
    static bool HasHandler(GameObject* go) {
        if (!go || !go->GetComponent<H>()) return false;
        for (const auto& c : go->components())
            if (dynamic_cast<H*>(c.get()) && Active(c.get())) return true;
        return false;
    }

    // Calls `method` on every active handler of `go`; true when there was one.
    template <class H, class D>
    static bool Execute(GameObject* go, D& data, void (H::*method)(D&)) {
        if (!go || !go->GetComponent<H>()) return false;
        std::vector<Ref<Component>> targets;
        for (const auto& c : go->components())
            if (dynamic_cast<H*>(c.get()) && Active(c.get())) targets.emplace_back(c.get());
        for (auto& ref : targets) {
            Component* c = ref.get();
            if (!c || !Active(c)) continue;
            H* h = dynamic_cast<H*>(c);
            World::Guard("UI event", c, [&] { (h->*method)(data); });
        }
        return !targets.empty();
    }

    // Executes on the nearest handler up the hierarchy; returns the object that handled it.
    template <class H, class D>
    static GameObject* ExecuteHierarchy(GameObject* go, D& data, void (H::*method)(D&)) {
        GameObject* target = GetEventHandler<H>(go);
        if (target) Execute<H>(target, data, method);
        return target;
    }

  private:
    static bool Active(Component* c);
};

// Turns the one pointer of Input into interface events, once per frame before the updates
// (Install puts Process into the frame loop); it also lays out the canvases, so layouts are
// current in runs that draw nothing. Touch semantics: objects are entered when the
// pointer goes down and left when it comes up; a drag begins once the pointer has moved the drag
// threshold from the press and goes to the nearest drag handler above the pressed object (a scroll
// view behind a button), which then cancels the button's click.
class EventSystem {
  public:
    static void Install();
    static void Process();

    static bool enabled();
    static void SetEnabled(bool enabled);
    static float pixelDragThreshold();
    static void SetPixelDragThreshold(float pixels);

    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* go);
    // True when a graphic that takes touches lies under the pointer now.
    static bool IsPointerOverGameObject();
    // Every graphic under a screen point that takes touches, topmost first.
    static void RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results);
    static std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint);

    // The pointer's current event data.
    static const PointerEventData& pointer();
};

}  // namespace engine

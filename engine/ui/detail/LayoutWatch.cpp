#include "engine/ui/detail/LayoutWatch.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::detail {
namespace {

struct Ran {
    LayoutController* controller;
    Rect rect;
    bool operator==(const Ran&) const = default;
};

struct Placed {
    RectTransform* rect;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta;
    glm::vec3 local;
    bool operator==(const Placed&) const = default;
};

// What layouts read of an element: its LayoutElement's fields and its graphic's own sizes. The
// components are found once: adding or removing one changes the interface's shape.
struct Read {
    const RectTransform* rect;
    const LayoutElement* element;
    const Graphic* graphic;
    bool elementOn = false, graphicOn = false;
    std::array<float, 6> sizes{};
    bool ignore = false;
    float graphicWidth = 0, graphicHeight = 0;
    bool operator==(const Read&) const = default;
};

struct Kept {
    std::vector<Ran> ran;
    std::vector<Placed> placed;
    std::vector<Read> read;
    bool operator==(const Kept&) const = default;
};

struct Watch {
    bool recording = false;
    // What the running pass noted.
    std::vector<LayoutController*> ran;
    std::vector<RectTransform*> placed;
    std::vector<const RectTransform*> read;
    // What the last pass left. Its pointers are valid while `order` and the interface's shape are
    // as they were at its end: destroying an object or a component changes one or the other.
    Kept kept, fresh;
    bool stable = false;
    unsigned long long order = 0, shape = 0;
};

Watch& W() {
    static Watch w;
    static bool registered = false;
    if (!registered) {
        registered = true;
        Statics::OnReset([] { w = Watch{}; });
    }
    return w;
}

Ran Now(LayoutController* c) {
    RectTransform* rt = RectTransform::Of(c->transform());
    return {c, rt ? rt->rect() : Rect{}};
}

Placed Now(RectTransform* rt) {
    return {rt, rt->anchorMin(), rt->anchorMax(), rt->pivot(), rt->sizeDelta(), rt->localPosition()};
}

Read Now(const RectTransform* rt, const LayoutElement* e, const Graphic* g) {
    Read r{rt, e, g};
    if (e && e->enabled()) {
        r.elementOn = true;
        r.sizes = {e->minWidth,        e->minHeight,     e->preferredWidth,
                   e->preferredHeight, e->flexibleWidth, e->flexibleHeight};
        r.ignore = e->ignoreLayout;
    }
    if (g && g->enabled()) {
        r.graphicOn = true;
        r.graphicWidth = g->preferredWidth();
        r.graphicHeight = g->preferredHeight();
    }
    return r;
}

// Each kept value read again from what it was read of.
Ran Again(const Ran& k) {
    return Now(k.controller);
}
Placed Again(const Placed& k) {
    return Now(k.rect);
}
Read Again(const Read& k) {
    return Now(k.rect, k.element, k.graphic);
}

template <class T>
bool Unchanged(const std::vector<T>& kept) {
    return std::all_of(kept.begin(), kept.end(), [](const T& k) { return Again(k) == k; });
}

}  // namespace

bool LayoutWatch::Settled(unsigned long long order) {
    Watch& w = W();
    if (!w.stable || w.order != order || w.shape != GameObject::rectShapeCount()) return false;
    for (const Ran& r : w.kept.ran)
        if (r.controller->SettingsChanged()) return false;
    return Unchanged(w.kept.ran) && Unchanged(w.kept.placed) && Unchanged(w.kept.read);
}

void LayoutWatch::BeginPass() {
    Watch& w = W();
    w.recording = true;
    w.ran.clear();
    w.placed.clear();
    w.read.clear();
}

void LayoutWatch::NoteRan(LayoutController& controller) {
    Watch& w = W();
    if (w.recording) w.ran.push_back(&controller);
}

void LayoutWatch::NotePlaced(const std::vector<RectTransform*>& children) {
    Watch& w = W();
    if (w.recording) w.placed.insert(w.placed.end(), children.begin(), children.end());
}

void LayoutWatch::NoteRead(const RectTransform& rect) {
    Watch& w = W();
    if (w.recording) w.read.push_back(&rect);
}

void LayoutWatch::EndPass(unsigned long long order) {
    Watch& w = W();
    w.recording = false;
    std::sort(w.read.begin(), w.read.end());
    w.read.erase(std::unique(w.read.begin(), w.read.end()), w.read.end());
    Kept& k = w.fresh;
    k.ran.clear();
    for (LayoutController* c : w.ran) {
        c->KeepSettings();
        k.ran.push_back(Now(c));
    }
    k.placed.clear();
    for (RectTransform* rt : w.placed) k.placed.push_back(Now(rt));
    k.read.clear();
    for (const RectTransform* rt : w.read) {
        const GameObject* go = rt->gameObject();
        k.read.push_back(Now(rt, go->GetComponent<LayoutElement>(), go->GetComponent<Graphic>()));
    }
    // Settled only after a pass that changed nothing: one pass need not finish the job (a size
    // read before the pass set what it follows).
    w.stable = k == w.kept;
    std::swap(w.kept, k);
    w.order = order;
    w.shape = GameObject::rectShapeCount();
}

}  // namespace engine::detail

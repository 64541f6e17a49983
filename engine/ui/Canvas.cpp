/*
 * Keeps a list of canvases, finds the topmost ones in draw order and fits them to the screen.
 * OnEnable and Unlist maintain the list, and each listed canvas stores its own position in it.
 * ForceUpdateCanvases drives the rest: RootsInDrawOrder sorts the active roots or returns the kept
 * order, UpdateRootRect fits each root using scaleFactor, and then the layouts are rebuilt. The
 * list, the user scale and the kept order are shared statics.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

std::vector<Canvas*>& List() {
    static std::vector<Canvas*> list;
    return list;
}

// Sibling indices from the scene root down, led by the scene's handle: compares in hierarchy order.
void HierarchyPath(const Transform* t, std::vector<int>& path) {
    // Indices are pushed from the leaf up and then reversed: child 3 of root 2 in scene 1 gives 1,
    // 2, 3. Vectors compare element by element, so a parent's shorter path sorts before its
    // children's.
    path.clear();
    for (const Transform* p = t; p; p = p->parent()) path.push_back(p->GetSiblingIndex());
    const GameObject* root = t->gameObject();
    for (const Transform* p = t; p; p = p->parent()) root = p->gameObject();
    path.push_back(root && root->scene() ? root->scene()->handle() : 0);
    std::reverse(path.begin(), path.end());
}

}  // namespace

void Canvas::OnEnable() {
    // Canvases are drawn over the cameras as soon as one exists.
    Renderer::AddOverlayPass(&CanvasRenderer::DrawAll);
    if (slot_.index >= 0) return;
    slot_.index = static_cast<int>(List().size());
    List().push_back(this);
}

void Canvas::Unlist() {
    if (slot_.index < 0) return;
    auto& list = List();
    list.erase(list.begin() + slot_.index);
    // Canvases behind the removed one move down a place; a stale index would make a later Unlist
    // erase the wrong canvas.
    for (size_t i = static_cast<size_t>(slot_.index); i < list.size(); ++i)
        list[i]->slot_.index = static_cast<int>(i);
    slot_.index = -1;
}

const std::vector<Canvas*>& Canvas::allCanvases() {
    return List();
}

RectTransform* Canvas::rectTransform() const {
    return RectTransform::Of(transform());
}

namespace {
float& UserScale() {
    static float scale = 1.0f;
    static const bool registered = [] {
        Statics::OnReset([] { scale = 1.0f; });
        return true;
    }();
    (void)registered;
    return scale;
}
}  // namespace

void Canvas::SetUserScale(float scale) {
    // UpdateRootRect divides by a scale factor that includes this value, so zero, negative and
    // non-finite input becomes 1.
    UserScale() = std::isfinite(scale) && scale > 0 ? scale : 1.0f;
}

float Canvas::userScale() {
    return UserScale();
}

float Canvas::scaleFactor() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float sx = w / std::max(1.0f, referenceResolution.x), sy = h / std::max(1.0f, referenceResolution.y);
    float user = UserScale();
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy) * user;
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy) * user;
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Averages in log space so that doubling and halving cancel: sx 2 and sy 0.5 at t 0.5 give 1,
    // where a plain average gives 1.25.
    return std::exp2(std::log2(sx) * (1 - t) + std::log2(sy) * t) * user;
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* top = this;
    if (!transform()) return const_cast<Canvas*>(top);
    // Climbs to the very top instead of stopping at the first hit, so the outermost enabled canvas
    // wins. Disabled canvases on the way are passed over.
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* c = p->gameObject()->GetComponent<Canvas>(); c && c->enabled()) top = c;
    return const_cast<Canvas*>(top);
}

void Canvas::UpdateRootRect() {
    RectTransform* rt = rectTransform();
    if (!rt) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::Warning("Canvas on \"" + gameObject()->name() + "\" needs a RectTransform");
        }
        return;
    }
    float s = scaleFactor();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // With both anchors at one point, sizeDelta is the size itself, and the centre pivot makes
    // position the middle of the rect. Setters are called only on a difference, so an unchanged
    // screen writes nothing.
    if (rt->anchorMin() != glm::vec2(0) || rt->anchorMax() != glm::vec2(0)) rt->SetAnchors({0, 0}, {0, 0});
    if (rt->pivot() != glm::vec2(0.5f)) rt->SetPivot({0.5f, 0.5f});
    glm::vec2 size(w / s, h / s);
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    // The local scale cancels the parent's: s 2 under a parent scaled 0.5 needs 4. A zero axis is
    // treated as 1 to avoid dividing by it.
    glm::vec3 parentScale = rt->parent() ? rt->parent()->lossyScale() : glm::vec3(1.0f);
    glm::vec3 scale(s / (parentScale.x != 0 ? parentScale.x : 1.0f),
                    s / (parentScale.y != 0 ? parentScale.y : 1.0f),
                    s / (parentScale.z != 0 ? parentScale.z : 1.0f));
    if (rt->localScale() != scale) rt->SetLocalScale(scale);
    if (rt->rotation() != glm::quat(1, 0, 0, 0)) rt->SetRotation(glm::quat(1, 0, 0, 0));
    glm::vec3 centre(w * 0.5f, h * 0.5f, 0.0f);
    if (glm::length(rt->position() - centre) > 1e-3f) rt->SetPosition(centre);
}

const std::vector<Canvas*>& Canvas::RootsInDrawOrder() {
    static std::vector<Canvas*> roots;
    // The order holds until the hierarchy's shape (which counts canvases switched on or off too)
    // or a root's sorting order changes.
    static struct {
        unsigned long long shape = ~0ull;
        std::vector<int> sortingOrders;
    } kept;
    auto sameOrders = [] {
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i]->sortingOrder != kept.sortingOrders[i]) return false;
        return true;
    };
    // The shape is tested first, so the kept pointers are read only while the hierarchy is the one
    // they were gathered from.
    if (kept.shape == GameObject::shapeCount() && sameOrders()) return roots;
    // The paths' buffers are kept from call to call.
    static std::vector<std::vector<int>> paths;
    roots.clear();
    for (Canvas* c : List())
        if (c->gameObject()->activeInHierarchy() && c->isRootCanvas()) {
            if (paths.size() <= roots.size()) paths.resize(roots.size() + 1);
            HierarchyPath(c->transform(), paths[roots.size()]);
            roots.push_back(c);
        }
    static std::vector<size_t> order;
    order.resize(roots.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Indices are sorted instead of roots because paths runs parallel to the unsorted roots. Lower
    // sortingOrder goes first and ties follow the hierarchy: orders 5, 0, 0 on roots listed in
    // hierarchy order give 1, 2, 0.
    auto before = [](size_t a, size_t b) {
        if (roots[a]->sortingOrder != roots[b]->sortingOrder)
            return roots[a]->sortingOrder < roots[b]->sortingOrder;
        return paths[a] < paths[b];
    };
    // An insertion sort: stable, and a handful of canvases need no buffer.
    for (size_t i = 1; i < order.size(); ++i)
        for (size_t j = i; j > 0 && before(order[j], order[j - 1]); --j) std::swap(order[j], order[j - 1]);
    static std::vector<Canvas*> sorted;
    sorted.clear();
    for (size_t i : order) sorted.push_back(roots[i]);
    roots.swap(sorted);
    kept.shape = GameObject::shapeCount();
    kept.sortingOrders.clear();
    for (const Canvas* c : roots) kept.sortingOrders.push_back(c->sortingOrder);
    return roots;
}

void Canvas::ForceUpdateCanvases() {
    // Roots are sized first so that the layout rebuild sees their current rects.
    for (Canvas* c : RootsInDrawOrder()) c->UpdateRootRect();
    LayoutRebuilder::RebuildAll();
}

}  // namespace engine

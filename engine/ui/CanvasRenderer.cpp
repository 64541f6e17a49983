#include "engine/ui/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/GeometryBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

struct WalkState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    SDL_Rect clip{0, 0, 0, 0};
};

std::vector<UIElement>& Elements() {
    static std::vector<UIElement> list;
    return list;
}

SDL_Rect ScreenBounds(const RectTransform& rt, const glm::mat4& world) {
    Rect r = rt.rect();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (glm::vec2 c : {r.min(), glm::vec2(r.xMin(), r.yMax()), r.max(), glm::vec2(r.xMax(), r.yMin())}) {
        glm::vec2 s = CanvasRenderer::ToScreen(glm::vec3(world * glm::vec4(c, 0.0f, 1.0f)));
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    int ix0 = static_cast<int>(std::floor(x0 + 0.5f)), iy0 = static_cast<int>(std::floor(y0 + 0.5f));
    int ix1 = static_cast<int>(std::floor(x1 + 0.5f)), iy1 = static_cast<int>(std::floor(y1 + 0.5f));
    return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

// The parts of the canvases' trees that the list is made from, in drawing order: every object
// switched on that carries a canvas group, a mask or a graphic. It changes only when the
// hierarchy's shape does; the values read from it (group fields, positions, sizes) are read each
// time.
struct Plan {
    struct Node {
        Transform* transform = nullptr;
        Graphic* graphic = nullptr;     // the first one switched on
        RectTransform* mask = nullptr;  // its rectangle, when a mask on it is switched on
        int parent = -1;                // the nearest node above with a group or a mask, else -1
        int end = 0;                    // one past the last node below it
        int firstGroup = 0, groupCount = 0;
        bool changesState() const { return groupCount > 0 || mask; }
    };
    struct Root {
        Canvas* canvas;
        int first, end;
    };
    std::vector<Root> roots;
    std::vector<Node> nodes;
    std::vector<CanvasGroup*> groups;
    // The canvases it was made from, and the count of changes to trees of rectangles then.
    std::vector<Canvas*> canvases;
    unsigned long long shape = ~0ull;

    bool Fits(const std::vector<Canvas*>& now) const {
        return shape == GameObject::rectShapeCount() && canvases == now;
    }

    void Build(const std::vector<Canvas*>& now) {
        roots.clear(), nodes.clear(), groups.clear();
        canvases = now;
        for (Canvas* canvas : now) {
            // Only trees of rectangles are counted as the interface's; a canvas without one lays
            // nothing out (it says so) and draws nothing either.
            if (!canvas->rectTransform()) continue;
            int first = static_cast<int>(nodes.size());
            Add(canvas->transform(), -1);
            roots.push_back({canvas, first, static_cast<int>(nodes.size())});
        }
        shape = GameObject::rectShapeCount();
    }

    // Whether a group below node `i` (its own groups not counted) ignores the groups above it,
    // and so may take touches again under a group that blocks them. A subtree's groups follow
    // one another in `groups`.
    bool ResetsBelow(int i) const {
        const Node& n = nodes[static_cast<size_t>(i)];
        const size_t end = n.end < static_cast<int>(nodes.size())
                               ? static_cast<size_t>(nodes[static_cast<size_t>(n.end)].firstGroup)
                               : groups.size();
        for (size_t k = static_cast<size_t>(n.firstGroup + n.groupCount); k < end; ++k)
            if (groups[k]->ignoreParentGroups()) return true;
        return false;
    }

    void Add(Transform* t, int parent) {
        GameObject* go = t->gameObject();
        if (!go->activeSelf()) return;
        Node n;
        n.transform = t;
        n.parent = parent;
        n.firstGroup = static_cast<int>(groups.size());
        go->ForEachComponent<CanvasGroup>([this](CanvasGroup* g) {
            if (g->enabled()) groups.push_back(g);
        });
        n.groupCount = static_cast<int>(groups.size()) - n.firstGroup;
        // Several masks on one object clip to the same rectangle as one does.
        if (auto* rt = RectTransform::Of(t))
            go->ForEachComponent<RectMask2D>([&](RectMask2D* m) {
                if (m->enabled()) n.mask = rt;
            });
        go->ForEachComponent<Graphic>([&n](Graphic* g) {
            if (!n.graphic && g->enabled()) n.graphic = g;
        });
        if (!n.graphic && !n.changesState()) {
            for (Transform* child : t->children()) Add(child, parent);
            return;
        }
        const auto self = nodes.size();
        nodes.push_back(n);
        const int below = n.changesState() ? static_cast<int>(self) : parent;
        for (Transform* child : t->children()) Add(child, below);
        nodes[self].end = static_cast<int>(nodes.size());
    }
};

// The state below a node that carries groups or a mask.
WalkState Apply(const Plan& plan, const Plan::Node& n, WalkState st) {
    for (int k = n.firstGroup; k < n.firstGroup + n.groupCount; ++k) {
        const CanvasGroup* group = plan.groups[static_cast<size_t>(k)];
        if (group->ignoreParentGroups()) {
            st.alpha = group->alpha;
            st.interactable = group->interactable();
            st.blocksRaycasts = group->blocksRaycasts;
        } else {
            st.alpha *= group->alpha;
            st.interactable = st.interactable && group->interactable();
            st.blocksRaycasts = st.blocksRaycasts && group->blocksRaycasts;
        }
    }
    if (n.mask) {
        SDL_Rect r = ScreenBounds(*n.mask, n.transform->localToWorldMatrix());
        if (st.clipped) {
            SDL_Rect both;
            if (!SDL_IntersectRect(&r, &st.clip, &both)) both = {r.x, r.y, 0, 0};
            r = both;
        }
        st.clipped = true;
        st.clip = r;
    }
    return st;
}

void Append(std::vector<UIElement>& out, const Plan::Node& n, const WalkState& st, Canvas* canvas,
            float scale) {
    UIElement& e = out.emplace_back();
    e.graphic = n.graphic;
    e.canvas = canvas;
    e.scaleFactor = scale;
    e.world = n.transform->localToWorldMatrix();
    e.alpha = st.alpha;
    e.blocksRaycasts = st.blocksRaycasts;
    e.interactable = st.interactable;
    e.clipped = st.clipped;
    e.clip = st.clip;
}

// Lists the graphics in drawing order. With a touch point it lists only what a touch there may
// hit, and skips what a mask hides from it.
void List(const Plan& plan, const SDL_Point* touch, std::vector<UIElement>& out) {
    // Filled only for the nodes that change it; the others share their parent's.
    static std::vector<WalkState> states;
    states.resize(plan.nodes.size());
    static const WalkState top;
    for (const Plan::Root& root : plan.roots) {
        const float scale = root.canvas->scaleFactor();
        for (int i = root.first; i < root.end;) {
            const Plan::Node& n = plan.nodes[static_cast<size_t>(i)];
            const WalkState* st = n.parent >= 0 ? &states[static_cast<size_t>(n.parent)] : &top;
            if (n.changesState()) {
                states[static_cast<size_t>(i)] = Apply(plan, n, *st);
                st = &states[static_cast<size_t>(i)];
                // Masks only shrink further down, so nothing below one that misses the touch can
                // take it.
                if (touch && st->clipped && !SDL_PointInRect(touch, &st->clip)) {
                    i = n.end;
                    continue;
                }
                // Under a group that blocks touches, nothing takes one unless a group below
                // ignores its parents.
                if (touch && !st->blocksRaycasts && !plan.ResetsBelow(i)) {
                    i = n.end;
                    continue;
                }
            }
            ++i;
            Graphic* graphic = n.graphic;
            if (graphic && (!touch || (graphic->raycastTarget && st->blocksRaycasts)))
                Append(out, n, *st, root.canvas, scale);
        }
    }
}

const std::vector<UIElement>& CollectFor(const SDL_Point* touch) {
    Canvas::ForceUpdateCanvases();
    static Plan plan;
    const std::vector<Canvas*>& canvases = Canvas::RootsInDrawOrder();
    if (!plan.Fits(canvases)) plan.Build(canvases);
    auto& list = Elements();
    list.clear();
    List(plan, touch, list);
    return list;
}

bool Unrotated(const glm::mat4& m) {
    return std::abs(m[0][1]) < 1e-4f && std::abs(m[1][0]) < 1e-4f;
}

}  // namespace

glm::vec2 CanvasRenderer::ToScreen(const glm::vec3& p) {
    return {p.x, static_cast<float>(Screen::height()) - p.y};
}

glm::vec3 CanvasRenderer::ToUIWorld(const glm::vec2& s) {
    return {s.x, static_cast<float>(Screen::height()) - s.y, 0};
}

bool CanvasRenderer::WorldToLocal(const glm::mat4& m, glm::vec2 world, glm::vec2& local) {
    float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    float det = a * d - b * c;
    if (std::abs(det) < 1e-12f || !std::isfinite(det)) return false;
    glm::vec2 r = world - glm::vec2(m[3][0], m[3][1]);
    local = {(d * r.x - b * r.y) / det, (-c * r.x + a * r.y) / det};
    return true;
}

const std::vector<UIElement>& CanvasRenderer::Collect() {
    return CollectFor(nullptr);
}

const std::vector<UIElement>& CanvasRenderer::CollectTouchable(glm::vec2 screen) {
    const SDL_Point touch = TouchPixel(screen);
    return CollectFor(&touch);
}

SDL_Point CanvasRenderer::TouchPixel(glm::vec2 screen) {
    return {static_cast<int>(screen.x), static_cast<int>(screen.y)};
}

void CanvasRenderer::DrawAll(SDL_Renderer*, GeometryBatch& batch) {
    static UIMesh mesh;
    const float h = static_cast<float>(Screen::height());
    for (const UIElement& e : Collect()) {
        if (e.alpha <= 0.001f || e.graphic->drawColor().a * e.alpha <= 0.001f) continue;
        if (e.clipped && (e.clip.w <= 0 || e.clip.h <= 0)) continue;
        mesh.Clear();
        e.graphic->Populate(mesh, UIDrawContext{e.scaleFactor});
        if (mesh.indices.empty()) continue;
        if (!batch.SetState(mesh.texture, SDL_BLENDMODE_BLEND, e.clipped ? &e.clip : nullptr)) continue;
        for (SDL_Vertex& v : mesh.vertices) {
            glm::vec4 p = e.world * glm::vec4(v.position.x, v.position.y, 0.0f, 1.0f);
            v.position = {p.x, h - p.y};
            if (e.alpha < 1.0f) v.color.a = static_cast<Uint8>(v.color.a * e.alpha + 0.5f);
        }
        if (mesh.snapToPixels && Unrotated(e.world) && !mesh.vertices.empty()) {
            SDL_FPoint first = mesh.vertices.front().position;
            float dx = std::round(first.x) - first.x, dy = std::round(first.y) - first.y;
            for (SDL_Vertex& v : mesh.vertices) v.position.x += dx, v.position.y += dy;
        }
        batch.AddIndexed(mesh.vertices.data(), static_cast<int>(mesh.vertices.size()), mesh.indices.data(),
                         static_cast<int>(mesh.indices.size()));
    }
    batch.Flush();
}

}  // namespace engine

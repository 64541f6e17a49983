/*
 * Turns the mouse or touch state of each frame into handler calls on UI objects. Process casts a
 * ray through the graphics the canvas renderer lists, then leads a pointer through Press, Drag and
 * Release, sending enter, exit, down, up, click and drag events on the way. One State holds the
 * pointer, the selection and the last hits between frames, so a press started in one frame can be
 * dragged and released in later ones. Process has to run once a frame for that, which Install
 * arranges through the frame loop's UI step.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

struct State {
    bool enabled = true;
    float dragThreshold = 10.0f;
    // Set by Press and cleared by Release in Process; while it holds, Process keeps working even
    // in a frame without button activity.
    bool pressed = false;
    // Outlives the press: Release leaves lastPress, clickTime and clickCount alone, and the next
    // Press needs them to count repeated clicks.
    PointerEventData pointer;
    Ref<GameObject> selected;
    std::vector<RaycastResult> hits;
    // IsPointerOverGameObject is answered once per frame and position.
    int overFrame = -1;
    glm::vec2 overPosition{-1.0f};
    bool over = false;
};

// The reset callback is registered once, on first use. It assigns defaults over the same object,
// so references to the state stay valid across a reset.
State& S() {
    static State s;
    static bool registered = false;
    if (!registered) {
        registered = true;
        Statics::OnReset([] { s = State{}; });
    }
    return s;
}

GameObject* ParentOf(GameObject* g) {
    Transform* p = g ? g->transform()->parent() : nullptr;
    return p ? p->gameObject() : nullptr;
}

// Nearest object that is an ancestor of both, or one of the two itself; null when either is null
// or they share no tree.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = ParentOf(x))
        for (GameObject* y = b; y; y = ParentOf(y))
            if (x == y) return x;
    return nullptr;
}

// Moves the hover from the old object to the new one, ancestors included. With no new object, or
// no old one left, everything still in hovered gets its exit first.
void HandleExitAndEnter(PointerEventData& p, GameObject* newEnter) {
    if (!newEnter || !p.pointerEnter) {
        // Works on a copy because the exit handlers receive p and could change hovered during the
        // loop.
        auto hovered = p.hovered;
        for (auto& h : hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(h.get(), p, &IPointerExitHandler::OnPointerExit);
        p.hovered.clear();
        if (!newEnter) {
            p.pointerEnter = nullptr;
            return;
        }
    }
    if (p.pointerEnter.get() == newEnter) return;
    // Shared ancestors get neither event. Moving from button A to button B in one panel exits A
    // and enters B, while the panel stays hovered.
    GameObject* root = CommonRoot(p.pointerEnter.get(), newEnter);
    for (GameObject* t = p.pointerEnter.get(); t && t != root; t = ParentOf(t)) {
        ExecuteEvents::Execute<IPointerExitHandler>(t, p, &IPointerExitHandler::OnPointerExit);
        p.hovered.erase(std::remove(p.hovered.begin(), p.hovered.end(), Ref<GameObject>(t)), p.hovered.end());
    }
    p.pointerEnter = newEnter;
    for (GameObject* t = newEnter; t && t != root; t = ParentOf(t)) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t, p, &IPointerEnterHandler::OnPointerEnter);
        p.hovered.emplace_back(t);
    }
}

// Walks the back-to-front list from its end, so the first result is the one drawn on top. Results
// are copied out because the element list is a shared buffer that the next collection refills.
void Raycast(const std::vector<UIElement>& elements, glm::vec2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    glm::vec3 ui = CanvasRenderer::ToUIWorld(screen);
    for (size_t i = elements.size(); i-- > 0;) {
        const UIElement& e = elements[i];
        Graphic* g = e.graphic;
        if (!g->raycastTarget || !e.blocksRaycasts || !g->isActiveAndEnabled()) continue;
        if (e.clipped) {
            SDL_Point sp = CanvasRenderer::TouchPixel(screen);
            if (!SDL_PointInRect(&sp, &e.clip)) continue;
        }
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        glm::vec2 lp;
        if (!CanvasRenderer::WorldToLocal(e.world, glm::vec2(ui), lp)) continue;
        if (!rt->rect().Contains(lp) || !g->Raycast(lp)) continue;
        RaycastResult r;
        r.gameObject = g->gameObject();
        r.graphic = g;
        r.sortingOrder = e.canvas ? e.canvas->sortingOrder : 0;
        r.depth = static_cast<int>(i);
        r.screenPosition = screen;
        out.push_back(r);
    }
}

// Only ever clears the selection; selecting the pressed object is left to other code.
void DeselectIfSelectionChanged(GameObject* over) {
    GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    if (handler != S().selected.get()) EventSystem::SetSelectedGameObject(nullptr);
}

void Press(PointerEventData& p, GameObject* over) {
    p.eligibleForClick = true;
    p.delta = {0, 0};
    p.dragging = false;
    // Set before OnInitializePotentialDrag runs, so a handler can switch it off and have the drag
    // begin at the first movement.
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    DeselectIfSelectionChanged(over);
    // A lifted finger hovers over nothing, so a new press sends its enter events here, ahead of
    // OnPointerDown.
    if (p.pointerEnter.get() != over) HandleExitAndEnter(p, over);
    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, p, &IPointerDownHandler::OnPointerDown);
    // An object without a down handler can still be clicked: its nearest click handler becomes the
    // pressed object.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    float now = Time::unscaledTime();
    // Time counts from press to press on the same object. Presses at 1.0, 1.2 and 1.6 seconds give
    // counts 1, 2 and 1, as the last gap of 0.4 is too long.
    if (pressed && pressed == p.lastPress.get())
        p.clickCount = now - p.clickTime < 0.3f ? p.clickCount + 1 : 1;
    else
        p.clickCount = 1;
    p.clickTime = now;
    p.pointerPress = pressed;
    p.rawPointerPress = over;
    p.lastPress = pressed;
    p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (p.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            p.pointerDrag.get(), p, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void Drag(PointerEventData& p) {
    if (!p.pointerDrag || !p.IsPointerMoving()) return;
    if (!p.dragging) {
        glm::vec2 moved = p.position - p.pressPosition;
        float t = S().dragThreshold;
        // Compares squares to avoid a root. With the default of 10, a move of (6, 8) from the
        // press point gives 100 and starts the drag, while (6, 7) gives 85 and waits.
        if (p.useDragThreshold && glm::dot(moved, moved) < t * t) return;
        ExecuteEvents::Execute<IBeginDragHandler>(p.pointerDrag.get(), p, &IBeginDragHandler::OnBeginDrag);
        p.dragging = true;
    }
    // When another object takes the drag, such as a list around a button, the pressed one gets its
    // up event now and loses its click.
    if (p.pointerPress.get() != p.pointerDrag.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.get(), p, &IPointerUpHandler::OnPointerUp);
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
    }
    // Checked again because the handlers called above may have cleared pointerDrag.
    if (p.pointerDrag) ExecuteEvents::Execute<IDragHandler>(p.pointerDrag.get(), p, &IDragHandler::OnDrag);
}

// The order is up, click, end of drag, then exits. A click needs the release to land on the same
// click handler that was pressed.
void Release(PointerEventData& p, GameObject* over) {
    ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.get(), p, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (p.pointerPress && p.pointerPress.get() == clickHandler && p.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(p.pointerPress.get(), p,
                                                     &IPointerClickHandler::OnPointerClick);
    // Sent only after OnBeginDrag, so a press that never passed the threshold gets no end event.
    if (p.pointerDrag && p.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag.get(), p, &IEndDragHandler::OnEndDrag);
    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.dragging = false;
    p.pointerDrag = nullptr;
    // A finger that lifts leaves whatever it was over.
    HandleExitAndEnter(p, nullptr);
}

void SendUpdateSelected() {
    if (GameObject* sel = S().selected.get()) {
        BaseEventData data;
        ExecuteEvents::Execute<IUpdateSelectedHandler>(sel, data, &IUpdateSelectedHandler::OnUpdateSelected);
    }
}

}  // namespace

// A behaviour must be enabled as well as active to receive events; other components need only an
// active object.
bool ExecuteEvents::Active(Component* c) {
    if (auto* b = c->AsBehaviour()) return b->isActiveAndEnabled();
    return c->gameObject() && c->gameObject()->activeInHierarchy();
}

void EventSystem::Install() {
    FrameLoop::hooks().uiStep = [] { Process(); };
}

bool EventSystem::enabled() {
    return S().enabled;
}
void EventSystem::SetEnabled(bool on) {
    S().enabled = on;
}
float EventSystem::pixelDragThreshold() {
    return S().dragThreshold;
}
void EventSystem::SetPixelDragThreshold(float pixels) {
    // Drag squares the threshold, so without the clamp -5 would act like 5.
    S().dragThreshold = std::max(0.0f, pixels);
}
const PointerEventData& EventSystem::pointer() {
    return S().pointer;
}
GameObject* EventSystem::currentSelectedGameObject() {
    return S().selected.get();
}

// During OnDeselect the old object is still the current selection; during OnSelect the new one
// already is. Selecting the same object again sends nothing, and null just clears.
void EventSystem::SetSelectedGameObject(GameObject* go) {
    State& s = S();
    if (s.selected.get() == go) return;
    BaseEventData data;
    if (GameObject* old = s.selected.get())
        ExecuteEvents::Execute<IDeselectHandler>(old, data, &IDeselectHandler::OnDeselect);
    s.selected = go;
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, data, &ISelectHandler::OnSelect);
}

void EventSystem::RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results) {
    Raycast(CanvasRenderer::CollectTouchable(screenPoint), screenPoint, results);
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPoint) {
    std::vector<RaycastResult> out;
    RaycastAll(screenPoint, out);
    return out;
}

bool EventSystem::IsPointerOverGameObject() {
    State& s = S();
    glm::vec2 pos = Input::mousePosition();
    // Process fills the same cache when it casts its own ray. Interface changes later in the frame
    // don't show in the answer until the next frame or a pointer move.
    if (s.overFrame != Time::frameCount() || s.overPosition != pos) {
        s.overFrame = Time::frameCount();
        s.overPosition = pos;
        std::vector<RaycastResult> hits;
        RaycastAll(pos, hits);
        s.over = !hits.empty();
    }
    return s.over;
}

void EventSystem::Process() {
    State& s = S();
    bool down = Input::GetMouseButtonDown(), held = Input::GetMouseButton(), up = Input::GetMouseButtonUp();
    // With no button activity and no open press there is no ray cast, so hover events come only
    // while pressing.
    if (!s.enabled || (!down && !held && !up && !s.pressed)) {
        // Layouts are brought up to date every frame, drawn or not (headless runs draw nothing);
        // a ray cast below does it too.
        Canvas::ForceUpdateCanvases();
        if (s.enabled) SendUpdateSelected();
        return;
    }
    PointerEventData& p = s.pointer;
    glm::vec2 pos = Input::mousePosition();
    // Zero in the frame of a press, since a new touch may land far from the last position and the
    // jump must not count as movement.
    p.delta = s.pressed && !down ? pos - p.position : glm::vec2(0.0f);
    p.position = pos;
    p.used = false;
    RaycastAll(pos, s.hits);
    s.overFrame = Time::frameCount();
    s.overPosition = pos;
    s.over = !s.hits.empty();
    // The front hit is the topmost graphic; an empty result makes the object under the pointer
    // null.
    p.pointerCurrentRaycast = s.hits.empty() ? RaycastResult{} : s.hits.front();
    GameObject* over = p.pointerCurrentRaycast.gameObject.get();
    if (down) {
        Press(p, over);
        s.pressed = true;
    }
    if (s.pressed && !up && held) {
        HandleExitAndEnter(p, over);
        Drag(p);
    }
    // Also ends a press whose up event was missed, for instance while the system was disabled. A
    // tap that goes down and up in one frame runs Press and then Release here, so it can still
    // click.
    if (up || (s.pressed && !held && !down)) {
        if (s.pressed) Release(p, over);
        s.pressed = false;
    }
    SendUpdateSelected();
}

}  // namespace engine

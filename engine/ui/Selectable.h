#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/render/Color.h"
#include "engine/ui/EventData.h"

namespace engine {

class CanvasGroup;
class Graphic;

// Base of the widgets a finger works: interactable (also switched off by canvas groups above),
// and a colour tint on its target graphic for the normal, pressed and disabled looks.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        Color normalColor = Color::White();
        Color highlightedColor = Color::Gray(0.96f);
        Color pressedColor = Color::Gray(0.78f);
        Color selectedColor = Color::Gray(0.96f);
        Color disabledColor = Color::Gray(0.78f, 0.5f);
        float colorMultiplier = 1.0f;
    };

    Ref<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable itself and not switched off by a canvas group above.
    bool IsInteractable() const;
    bool IsPressed() const { return pointerDown_ && pointerInside_; }

    void Awake() override;
    void OnDisable() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

    Selectable(const Selectable& other)
        : Behaviour(other),
          targetGraphic(other.targetGraphic),
          transition(other.transition),
          colors(other.colors),
          interactable_(other.interactable_) {}
    void RemapRefs(const CloneMap& map) override;

  protected:
    Selectable() = default;
    void UpdateVisual();

  private:
    bool interactable_ = true;
    bool pointerDown_ = false, pointerInside_ = false, selected_ = false;
    // The canvas groups from here up to the topmost rectangle, nearest first; found again when a
    // parent changes or a group is made or destroyed (whether each is on, and its fields, are read
    // each time).
    mutable std::vector<CanvasGroup*> groupsAbove_;
    mutable unsigned long long groupsReparents_ = ~0ull, groupsLifetimes_ = ~0ull;
    // The groups' gate count when the tint was last worked out.
    unsigned long long gatesShown_ = ~0ull;
};

// A button: a tap (press and release on it without dragging away) runs its onClick listeners.
class Button : public Selectable, public IPointerClickHandler {
  public:
    Button() = default;
    ENGINE_CLONEABLE(Button)

    Event<>& onClick() { return *onClick_; }
    // From now on this button runs the very listener list of `other` (adding to either adds to
    // both).
    void ShareOnClick(const Button& other) { onClick_ = other.onClick_; }
    // Runs the listeners as a tap would (nothing when inactive or not interactable).
    void Press();
    void OnPointerClick(PointerEventData& data) override;

    // A copy starts with no listeners: they belong to the objects that added them.
    Button(const Button& other) : Selectable(other), onClick_(std::make_shared<Event<>>()) {}

  private:
    std::shared_ptr<Event<>> onClick_ = std::make_shared<Event<>>();
};

}  // namespace engine

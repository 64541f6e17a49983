#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventData.h"
#include "game/base/Delegates.h"

namespace grove {

// Relays the pointer and selection events of its object to callbacks, one list per kind; each
// callback gets the object.
class ButtonListener : public engine::Behaviour,
                       public engine::IPointerClickHandler,
                       public engine::IPointerDownHandler,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler,
                       public engine::IPointerUpHandler,
                       public engine::ISelectHandler,
                       public engine::IUpdateSelectedHandler {
  public:
    ENGINE_CLONEABLE(ButtonListener)
    ButtonListener() = default;
    // A copy starts without callbacks: they belong to whoever added them.
    ButtonListener(const ButtonListener& other) : engine::Behaviour(other) {}

    enum class ListenerType {
        PointerClick = 0,
        PointerDown = 1,
        PointerEnter = 2,
        PointerExit = 3,
        PointerUp = 4,
        Select = 5,
        UpdateSelect = 6
    };

    ED_Void_Go onPointerClick, onPointerDown, onPointerEnter, onPointerExit, onPointerUp, onSelect,
        onUpdateSelect;

    // Unknown kinds are ignored (an empty key is returned).
    engine::ListenerKey AddListener(ListenerType type, std::function<void(engine::GameObject*)> callback);
    void RemoveListener(ListenerType type, const engine::ListenerKey& key);

    void OnPointerClick(engine::PointerEventData&) override { Raise(onPointerClick); }
    void OnPointerDown(engine::PointerEventData&) override { Raise(onPointerDown); }
    void OnPointerEnter(engine::PointerEventData&) override { Raise(onPointerEnter); }
    void OnPointerExit(engine::PointerEventData&) override { Raise(onPointerExit); }
    void OnPointerUp(engine::PointerEventData&) override { Raise(onPointerUp); }
    void OnSelect(engine::BaseEventData&) override { Raise(onSelect); }
    void OnUpdateSelected(engine::BaseEventData&) override { Raise(onUpdateSelect); }

  private:
    ED_Void_Go* Slot(ListenerType type);
    void Raise(const ED_Void_Go& slot) {
        if (slot) slot.Invoke(gameObject());
    }
};

}  // namespace grove

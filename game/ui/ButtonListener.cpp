/*
 * Picks the callback list for a listener kind through Slot, which adding and removing share.
 */
#include "game/ui/ButtonListener.h"

namespace grove {

ED_Void_Go* ButtonListener::Slot(ListenerType type) {
    switch (type) {
        case ListenerType::PointerClick:
            return &onPointerClick;
        case ListenerType::PointerDown:
            return &onPointerDown;
        case ListenerType::PointerEnter:
            return &onPointerEnter;
        case ListenerType::PointerExit:
            return &onPointerExit;
        case ListenerType::PointerUp:
            return &onPointerUp;
        case ListenerType::Select:
            return &onSelect;
        case ListenerType::UpdateSelect:
            return &onUpdateSelect;
    }
    // Reached only by a number outside the enum that was cast to ListenerType.
    return nullptr;
}

engine::ListenerKey ButtonListener::AddListener(ListenerType type,
                                                std::function<void(engine::GameObject*)> callback) {
    ED_Void_Go* slot = Slot(type);
    // An empty callback is refused here, so it never reaches the list.
    if (!slot || !callback) return {};
    return slot->Add(std::move(callback));
}

// Needs the kind the key was added under, since only that one list is searched.
void ButtonListener::RemoveListener(ListenerType type, const engine::ListenerKey& key) {
    if (ED_Void_Go* slot = Slot(type)) slot->Remove(key);
}

}  // namespace grove

#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/EventData.h"

namespace grove {

// Relays the drag and end-of-drag pointer events of its object to subscribers.
class UGUIEvent : public engine::Behaviour, public engine::IDragHandler, public engine::IEndDragHandler {
  public:
    ENGINE_CLONEABLE(UGUIEvent)
    UGUIEvent() = default;
    // A copy starts without subscribers.
    UGUIEvent(const UGUIEvent& other) : engine::Behaviour(other) {}

    engine::Event<engine::PointerEventData&> onDrag;
    engine::Event<engine::PointerEventData&> onEndDrag;

    void OnDrag(engine::PointerEventData& data) override { onDrag.Invoke(data); }
    void OnEndDrag(engine::PointerEventData& data) override { onEndDrag.Invoke(data); }
};

}  // namespace grove

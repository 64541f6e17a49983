#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace grove {

class ListScrollRect;

// Snaps a horizontal recycling list to a cell after a drag, carried on by the drag's speed.
class ListToCenter : public engine::Behaviour,
                     public engine::IBeginDragHandler,
                     public engine::IEndDragHandler {
  public:
    ENGINE_CLONEABLE(ListToCenter)
    ListToCenter() = default;
    ListToCenter(const ListToCenter& other)
        : engine::Behaviour(other),
          sListScrollRect(other.sListScrollRect),
          centerSpeed(other.centerSpeed),
          minDistance(other.minDistance),
          setMovementType(other.setMovementType) {}

    // Share of the release speed that carries the target on.
    static constexpr float kFling = 0.08f;

    engine::Ref<ListScrollRect> sListScrollRect;
    float centerSpeed = 9;
    float minDistance = 1;
    engine::ScrollRect::MovementType setMovementType = engine::ScrollRect::MovementType::Unrestricted;
    engine::Ref<engine::ScrollRect> _scrollView;
    engine::Ref<engine::RectTransform> _container;
    glm::vec2 _targetPos{0.0f};
    bool _centering = false;

    // Glides to the cell of `dataIndex`, centred.
    void SetTargetPos(int dataIndex);

    void Awake() override;
    void Update() override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void RemapRefs(const engine::CloneMap& map) override;
};

}  // namespace grove

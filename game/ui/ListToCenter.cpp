/*
 * Glides a scroll view's content to a list position. SetTargetPos or the end of a drag stores a
 * target taken from the list and raises _centering; Update then closes the gap each frame until it
 * lands, and a new drag cancels the glide.
 */
#include "game/ui/ListToCenter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ListScrollRect.h"

namespace grove {

void ListToCenter::Awake() {
    _scrollView = gameObject()->GetComponent<engine::ScrollRect>();
    if (engine::ScrollRect* view = _scrollView.get()) {
        _container = view->content;
        view->movementType = setMovementType;
    }
}

void ListToCenter::SetTargetPos(int dataIndex) {
    ListScrollRect* list = sListScrollRect.get();
    if (!list) return;
    _targetPos = list->GetAnchoredPositionByDataIndex(dataIndex, true);
    _centering = true;
}

void ListToCenter::OnBeginDrag(engine::PointerEventData&) {
    _centering = false;
}

void ListToCenter::OnEndDrag(engine::PointerEventData&) {
    engine::RectTransform* content = _container.get();
    engine::ScrollRect* view = _scrollView.get();
    ListScrollRect* list = sListScrollRect.get();
    if (!content || !view || !list) return;
    _centering = true;
    glm::vec2 pos = content->anchoredPosition();
    glm::vec2 velocity = view->velocity();
    // Direction comes from the side of the previous target on which the content was released. With
    // that target at x -300, a release at -360 and a horizontal speed of 1000, x becomes -360 - 80
    // = -440 before the list snaps it to a row.
    float direction = _targetPos.x < pos.x ? 1.0f : -1.0f;
    glm::vec2 target = pos + direction * glm::vec2(kFling * std::abs(velocity.x), velocity.y);
    _targetPos = list->GetAnchoredPositionByPos(target);
    view->StopMovement();
}

void ListToCenter::Update() {
    engine::RectTransform* content = _container.get();
    if (!_centering || !content) return;
    if (engine::ScrollRect* view = _scrollView.get()) view->StopMovement();
    // The clamp keeps a long frame from overshooting. Each step covers only a share of the gap, so
    // minDistance ends the glide.
    float t = std::clamp(centerSpeed * engine::Time::unscaledDeltaTime(), 0.0f, 1.0f);
    glm::vec2 pos = glm::mix(content->anchoredPosition(), _targetPos, t);
    if (std::abs(pos.x - _targetPos.x) < minDistance) {
        pos = _targetPos;
        _centering = false;
    }
    content->SetAnchoredPosition(pos);
}

void ListToCenter::RemapRefs(const engine::CloneMap& map) {
    map.Remap(sListScrollRect);
    map.Remap(_scrollView);
    map.Remap(_container);
}

}  // namespace grove

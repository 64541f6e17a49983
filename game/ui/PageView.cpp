/*
 * Turns a horizontal scroll view into pages spaced evenly over its normalized range 0 to 1. Page
 * changes go through ChangePage, which clamps the page, then jumps or hands a target to the spring
 * in Update, and raises OnPageChange. The page count must be set first, since both the clamp and
 * the target depend on it.
 */
#include "game/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/SmoothDamp.h"
#include "engine/ui/ScrollRect.h"

namespace grove {

void PageView::Awake() {
    if (!scrollRect) scrollRect = gameObject()->GetComponent<engine::ScrollRect>();
}

float PageView::Position() const {
    engine::ScrollRect* s = scrollRect.get();
    return s ? s->horizontalNormalizedPosition() : 0.0f;
}

void PageView::SetPageCount(int pages) {
    m_pageCount = std::max(0, pages);
    // One page (or none) has no distance between pages.
    m_pageAreaSize = m_pageCount > 1 ? 1.0f / static_cast<float>(m_pageCount - 1) : 0.0f;
}

void PageView::InitManager(int allItemNum, glm::vec2 pageItemSize, bool, int pageNum, bool) {
    // A page holds x times y items, and the division rounds up: 13 items at 3 by 2 give (13 + 5) /
    // 6 = 3 pages. An empty page size gives no pages instead of a division by zero.
    int perPage = static_cast<int>(pageItemSize.x * pageItemSize.y);
    SetPageCount(perPage > 0 ? (allItemNum + perPage - 1) / perPage : 0);
    ChangePage(pageNum, true);
}

void PageView::InitManager(int pageNum, int targetPage, bool isShowAnim) {
    SetPageCount(pageNum);
    ChangePage(targetPage, isShowAnim);
}

void PageView::ChangePage(int pageNum, bool isShowAnim) {
    // Callers may pass a page one past either end; it is clamped here, so a drag beyond the last
    // page glides back to it.
    m_nowPage = std::clamp(pageNum, 0, std::max(0, m_pageCount - 1));
    engine::ScrollRect* s = scrollRect.get();
    if (s) s->horizontal = m_pageCount != 1;
    float target = m_pageAreaSize * static_cast<float>(m_nowPage);
    if (isShowAnim) {
        scrollTargetValue = target;
        scrollMoveSpeed = 0;
        scrollNeedMove = true;
    } else if (s) {
        s->SetHorizontalNormalizedPosition(target);
    }
    // Raised as soon as the page is chosen, before any glide ends, and also when the page is
    // unchanged.
    OnPageChange.Invoke(m_nowPage);
}

void PageView::Paging(int num) {
    // Only the sign of num counts: one page back or forward. At either end nothing happens and no
    // event is raised.
    int page = std::clamp(num < 0 ? m_nowPage - 1 : m_nowPage + 1, 0, std::max(0, m_pageCount - 1));
    if (page != m_nowPage) ChangePage(page, true);
}

void PageView::Update() {
    if (!scrollNeedMove) return;
    engine::ScrollRect* s = scrollRect.get();
    if (!s) return;
    // The spring drives the view; the scroll view's own inertia would fight it.
    s->StopMovement();
    float pos = Position();
    if (std::abs(pos - scrollTargetValue) < 0.001f) {
        s->SetHorizontalNormalizedPosition(scrollTargetValue);
        scrollNeedMove = false;
        return;
    }
    s->SetHorizontalNormalizedPosition(engine::SmoothDamp(pos, scrollTargetValue, scrollMoveSpeed,
                                                          SCROLL_SMOOTH_TIME, engine::Time::deltaTime()));
}

void PageView::OnBeginDrag(engine::PointerEventData&) {
    scrollNeedMove = false;
    scrollTargetValue = 0;
    StartDragTime = engine::Time::realtimeSinceStartup();
}

void PageView::OnEndDrag(engine::PointerEventData&) {
    float pos = Position();
    float current = m_pageAreaSize * static_cast<float>(m_nowPage);
    float d = std::abs(pos - current);
    bool quick = engine::Time::realtimeSinceStartup() - StartDragTime < kFlickSeconds;
    // With five pages and m_dragNum 3, the threshold is 0.25 / 10 * 3 = 0.075 of the scroll range.
    if (d >= m_pageAreaSize / 10.0f * static_cast<float>(m_dragNum) || quick)
        ChangePage(pos >= current ? m_nowPage + 1 : m_nowPage - 1, true);
    else
        ChangePage(m_nowPage, true);
}

}  // namespace grove

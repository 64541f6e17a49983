#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventData.h"
#include "game/base/Delegates.h"

namespace engine {
class ScrollRect;
}  // namespace engine

namespace grove {

// Pages of a horizontal scroll view: a drag turns the page when it covers m_dragNum tenths of a
// page or is a quick flick, and the view glides to the page with a damped spring.
class PageView : public engine::Behaviour, public engine::IBeginDragHandler, public engine::IEndDragHandler {
  public:
    ENGINE_CLONEABLE(PageView)
    PageView() = default;
    PageView(const PageView& other)
        : engine::Behaviour(other), scrollRect(other.scrollRect), m_dragNum(other.m_dragNum) {}

    static constexpr float SCROLL_SMOOTH_TIME = 0.1f;
    // A drag shorter than this (real time) is a flick and always turns the page.
    static constexpr float kFlickSeconds = 0.5f;

    engine::Ref<engine::ScrollRect> scrollRect;
    int m_nowPage = 0;
    int m_pageCount = 0;
    int m_dragNum = 3;
    float m_pageAreaSize = 0;
    float scrollMoveSpeed = 0;
    bool scrollNeedMove = false;
    float scrollTargetValue = 0;
    bool isRegistEvent = false;
    ED_Void_I OnPageChange;
    float StartDragTime = 0;

    int GetPageNum() const { return m_nowPage; }

    void InitManager(int allItemNum, glm::vec2 pageItemSize, bool isNeedChangeSize, int pageNum,
                     bool isShowAnim);
    void InitManager(int pageNum, int targetPage, bool isShowAnim);
    void ChangePage(int pageNum, bool isShowAnim);
    void Paging(int num);
    void AddTargetIndex(int addpage) { ChangePage(m_nowPage + addpage, true); }

    void Awake() override;
    void Update() override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void RemapRefs(const engine::CloneMap& map) override { map.Remap(scrollRect); }

  private:
    void SetPageCount(int pages);
    float Position() const;
};

}  // namespace grove

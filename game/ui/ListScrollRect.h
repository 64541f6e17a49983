#pragma once
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ScrollRect.h"
#include "game/base/Delegates.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace grove {

// The recycling list on the content of a scroll view: N data rows in a grid of `columns` cells
// across the scrolling axis, optionally in groups with a header each, shown by only as many row
// objects as fit in the view plus two spare lines. Rows leaving the view on one side move to the
// other and are bound to another data row (ED_UpdateItem); the owner fills them.
//
// Authoring: the content is anchored and pivoted at the top-left of the viewport. Rows are
// placed by their centre; data row d sits on grid line d / columns (groups start on a new line).
// Along the scrolling axis the content's anchored position grows with the data index in a
// vertical list and shrinks with it in a horizontal one.
class ListScrollRect : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(ListScrollRect)
    ListScrollRect() = default;
    ListScrollRect(const ListScrollRect& other);

    // (model index, data index)
    using EventUpdateItem = engine::Event<int, int>;
    using ItemFactory = std::function<engine::RectTransform*(int modelIndex, int dataIndex)>;
    using GroupFactory = std::function<engine::RectTransform*(int groupIndex)>;

    struct ModelData {
        int modelIndex = 0;
        engine::Ref<engine::RectTransform> model;
        int dataIndex = 0;
    };
    // Where a data row sits in the grid.
    struct Slot {
        int line = 0;
        int cell = 0;
        int group = 0;
    };

    // How close (canvas units) the view's trailing edge comes to the content's end before
    // ED_UpdatePage is raised.
    static constexpr float kNearEnd = 50.0f;

    // Settings.
    engine::Ref<engine::ScrollRect> mScrollRect;
    int columns = 1;
    glm::vec2 CellSize{0.0f};
    glm::vec2 GroupSize{0.0f};
    int mMaxNum = 0;
    bool isAdaptive = false;
    bool isCenter = false;
    bool isMagnify = false;
    bool isLoop = false;
    float offsetMaxUp = 0;
    float offsetMaxDown = 70;
    int mGroupItemNum = 0;
    float centerSpeed = 9;
    float centerScale = 1.2f;
    int sliderCount = -1;
    float minDistance = 1;
    engine::ScrollRect::MovementType setMovementType = engine::ScrollRect::MovementType::Unrestricted;

    // State.
    engine::Ref<engine::RectTransform> mRectScrollRect;
    engine::Ref<engine::RectTransform> mRectSelf;
    int mMaxGroupNum = 0;
    int mOneGroupMaxRow = 0;
    int mGroupMaxItemNum = 0;
    int mModelCount = 0;
    ItemFactory mFun_InstantiateItem;
    GroupFactory mFun_InstantiateGroup;
    std::vector<ModelData> mlis_ModelData;
    std::vector<engine::Ref<engine::RectTransform>> mlis_GroupTitle;
    // The view's corners in world space: top-left, top-right, bottom-left, bottom-right.
    std::array<glm::vec3, 4> conners{};
    glm::vec3 ScrollRectStartPos{0.0f};
    bool _centering = false;
    bool _draging = false;
    glm::vec2 _targetPos{0.0f};
    int NowCenterIndex = 0;
    int CenterDataIndex = -999;

    EventUpdateItem ED_UpdateItem;
    EventUpdateItem ED_CenterItem;
    // Raised once when the view comes near the end; its subscribers are then dropped.
    ED_Void ED_UpdatePage;

    // Builds the list: rows from `fun`, headers from `groupfun` (groups of `groupitemnum` rows;
    // 0 for none).
    void ListViewTranCount(int count, ItemFactory fun, int groupitemnum = 0, GroupFactory groupfun = {});
    // A new row count, laid out again with the rows there are.
    void ListViewTranCount(int count);
    void UpdateShow() { ResetChildPositions(); }
    void SetInitContentPos(glm::vec2 position);
    void InitViewTran(ItemFactory fun);
    // Rows made from the content's first child (itself for row 0, copies for the rest).
    void SortBasedOnScrollMovement();

    // The content's anchored position that shows data row d at the leading edge of the view
    // (top or left), or at its centre with b_center. The cross axis keeps the content's.
    glm::vec2 GetAnchoredPositionByDataIndex(int dataIndex, bool b_center) const;
    // Snaps a content position along the scrolling axis to the nearest row centred in the view.
    glm::vec2 GetAnchoredPositionByPos(glm::vec2 position) const;
    // The data index that GetAnchoredPositionByPos centres.
    int GetAnchoredIndexByPos(glm::vec2 position) const;
    // The content position that brings `item` to the viewport's pivot along the scrolling axis.
    glm::vec2 GetAnchoredPositionByItem(const engine::RectTransform& item) const;

    void SetTargetPos(int dataIndex, bool b_center);
    void AddTargetIndex(int count);

    void ResetChildPositions();
    // Recycles the rows for the current scroll position; isUpdate reports every row in view.
    void WrapContent(bool isUpdate);
    void CallEventUpdateItem(bool isUpdate, int modelIndex, int dataIndex);

    void OnDrag(engine::PointerEventData& data);
    void OnEndDrag(engine::PointerEventData& data);

    // The grid arithmetic.
    bool vertical() const;
    Slot SlotOf(int dataIndex) const;
    // A row's local position (its centre) in the content.
    glm::vec2 ItemPosition(int dataIndex) const;
    // A loop list's data index in 0..N-1.
    int WrapIndex(int dataIndex) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    void CacheScrollView();
    void InitLayoutData();
    void InstantiateItem();
    void InstantiateGroup();
    void ComputeCorners();
    void Place(engine::RectTransform& row, int dataIndex) const;
    glm::vec2 ViewSize() const;
    void StartCentring(glm::vec2 target);

    engine::ListenerKey valueChangedKey_{};
    engine::ListenerKey dragKey_{}, endDragKey_{};
    bool laidOut_ = false;
};

}  // namespace grove

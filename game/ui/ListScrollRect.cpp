/*
 * Shows a long list with a small pool of rows that are moved and refilled as the content scrolls.
 * ListViewTranCount sizes the content, builds the rows and group headers and lays them out; after
 * that each scroll change runs WrapContent, which sends rows that left one end to the other and
 * reports their new data index through ED_UpdateItem. SlotOf and ItemPosition turn an index into a
 * place for both. Centring runs beside this: SetTargetPos, AddTargetIndex or the end of a drag
 * sets a target, and Update eases the content towards it.
 */
#include "game/ui/ListScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UGUIEvent.h"

namespace grove {
namespace {
// Division and remainder rounding towards minus infinity, so the rows before the first of an
// endless list fall on the lines before it.
int FloorDiv(int a, int b) {
    // C++ division cuts towards zero, so -1 / 3 gives 0 and the correction below makes it -1.
    int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
// For a positive b the result lies in 0 to b - 1: -1 and 3 give 2.
int FloorMod(int a, int b) {
    return a - FloorDiv(a, b) * b;
}
// Meant for counts of zero or more: 7 items in lines of 3 need (7 + 2) / 3 = 3 lines. A divisor of
// zero gives 0.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : 0;
}
// Where a parked row waits until it is first placed.
constexpr float kParked = -9999.0f;
}  // namespace

// Only settings are copied. Rows, headers, callbacks and listener keys stay with the original, so
// a copy shows nothing until it gets its own ListViewTranCount. Its view and content rectangles
// are fetched again by CacheScrollView, which is why RemapRefs has only mScrollRect to redirect.
ListScrollRect::ListScrollRect(const ListScrollRect& other)
    : engine::Behaviour(other),
      mScrollRect(other.mScrollRect),
      columns(other.columns),
      CellSize(other.CellSize),
      GroupSize(other.GroupSize),
      mMaxNum(other.mMaxNum),
      isAdaptive(other.isAdaptive),
      isCenter(other.isCenter),
      isMagnify(other.isMagnify),
      isLoop(other.isLoop),
      offsetMaxUp(other.offsetMaxUp),
      offsetMaxDown(other.offsetMaxDown),
      mGroupItemNum(other.mGroupItemNum),
      centerSpeed(other.centerSpeed),
      centerScale(other.centerScale),
      sliderCount(other.sliderCount),
      minDistance(other.minDistance),
      setMovementType(other.setMovementType) {}

void ListScrollRect::Awake() {
    CacheScrollView();
}

void ListScrollRect::OnDestroy() {
    if (engine::ScrollRect* scroll = mScrollRect.get()) scroll->onValueChanged.Remove(valueChangedKey_);
}

// A list without a scroll view is laid out as a vertical one.
bool ListScrollRect::vertical() const {
    engine::ScrollRect* scroll = mScrollRect.get();
    return !scroll || scroll->vertical;
}

void ListScrollRect::CacheScrollView() {
    engine::ScrollRect* scroll = mScrollRect.get();
    mRectSelf = gameObject()->transformAs<engine::RectTransform>();
    if (!scroll) return;
    mRectScrollRect = scroll->viewRect();
    // The callbacks hold a Ref and check it on each call, since the scroll view may outlive the
    // list.
    engine::Ref<ListScrollRect> self(this);
    // This method can run more than once (Awake, the first ListViewTranCount,
    // SortBasedOnScrollMovement); dropping the old key first keeps WrapContent from being
    // registered twice.
    scroll->onValueChanged.Remove(valueChangedKey_);
    valueChangedKey_ = scroll->onValueChanged.Add([self](glm::vec2) {
        if (ListScrollRect* list = self.get()) list->WrapContent(false);
    });
    if (!isCenter) return;
    engine::GameObject* view = scroll->gameObject();
    // A fresh relay replaces the old one, so drags are not handled twice after a repeated call.
    // Handlers that others had put on the old relay go with it.
    if (auto* old = view->GetComponent<UGUIEvent>()) view->RemoveComponent(old);
    auto* relay = view->AddComponent<UGUIEvent>();
    dragKey_ = relay->onDrag.Add([self](engine::PointerEventData& data) {
        if (ListScrollRect* list = self.get()) list->OnDrag(data);
    });
    endDragKey_ = relay->onEndDrag.Add([self](engine::PointerEventData& data) {
        if (ListScrollRect* list = self.get()) list->OnEndDrag(data);
    });
}

glm::vec2 ListScrollRect::ViewSize() const {
    engine::RectTransform* view = mRectScrollRect.get();
    return view ? view->rect().size() : glm::vec2(0.0f);
}

void ListScrollRect::ComputeCorners() {
    engine::RectTransform* view = mRectScrollRect.get();
    if (!view) return;
    engine::Rect r = view->rect();
    // The order is top left, top right, bottom left, bottom right, and WrapContent relies on it: 0
    // and 3 are a diagonal, 2 and 3 the bottom edge, 1 and 3 the right edge. The corners are kept
    // in world space, so they stay valid while the content scrolls; Update takes them again when
    // the view itself moves.
    conners = {view->TransformPoint({r.xMin(), r.yMax(), 0}), view->TransformPoint({r.xMax(), r.yMax(), 0}),
               view->TransformPoint({r.xMin(), r.yMin(), 0}), view->TransformPoint({r.xMax(), r.yMin(), 0})};
    ScrollRectStartPos = view->position();
}

ListScrollRect::Slot ListScrollRect::SlotOf(int d) const {
    const int C = std::max(1, columns);
    Slot s;
    if (mGroupItemNum >= 1 && mGroupMaxItemNum > 0) {
        int slot = FloorDiv(d, mGroupItemNum) * mGroupMaxItemNum + FloorMod(d, mGroupItemNum);
        s.line = FloorDiv(slot, C);
        s.cell = FloorMod(slot, C);
        s.group = FloorDiv(slot, mGroupMaxItemNum);
    } else {
        s.line = FloorDiv(d, C);
        s.cell = FloorMod(d, C);
    }
    return s;
}

glm::vec2 ListScrollRect::ItemPosition(int d) const {
    const Slot s = SlotOf(d);
    const bool grouped = mGroupItemNum >= 1;
    const float cw = CellSize.x, ch = CellSize.y;
    if (vertical()) {
        float y = -offsetMaxUp - ch * (static_cast<float>(s.line) + 0.5f);
        if (grouped) y -= GroupSize.y * static_cast<float>(s.group + 1);
        return {cw * (static_cast<float>(s.cell) + 0.5f), y};
    }
    float x = offsetMaxUp + cw * (static_cast<float>(s.line) + 0.5f);
    if (grouped) x += GroupSize.x * static_cast<float>(s.group + 1);
    return {x, -ch * (static_cast<float>(s.cell) + 0.5f)};
}

// Brings an endless index back to a real item: of 10 items, 12 gives 2 and -1 gives 9. With no
// items the index passes unchanged.
int ListScrollRect::WrapIndex(int d) const {
    return mMaxNum > 0 ? FloorMod(d, mMaxNum) : d;
}

void ListScrollRect::Place(engine::RectTransform& row, int d) const {
    glm::vec2 p = ItemPosition(d);
    row.SetLocalPosition({p.x, p.y, 0});
}

// Derives columns, pool size, content size and start position from the settings and mMaxNum. It
// has to run before InstantiateItem, InstantiateGroup and ItemPosition, which use these results.
void ListScrollRect::InitLayoutData() {
    engine::RectTransform* self = mRectSelf.get();
    if (!self) return;
    ComputeCorners();
    const bool vert = vertical();
    const glm::vec2 view = ViewSize();
    const float cw = CellSize.x, ch = CellSize.y;
    const float up = offsetMaxUp, down = offsetMaxDown;
    if (isAdaptive) {
        if (vert && cw > 0) columns = static_cast<int>(std::floor(view.x / cw));
        if (!vert && ch > 0) columns = static_cast<int>(std::floor(view.y / ch));
    }
    // SlotOf divides by this, and a view narrower than one cell would give 0.
    columns = std::max(1, columns);
    const int C = columns;
    const int N = std::max(0, mMaxNum);
    const float along = vert ? ch : cw;
    const float across = vert ? cw : ch;
    const float viewAlong = vert ? view.y : view.x;
    // Two lines more than fit whole, for the partly visible ones at the ends: a view of 500 with
    // cells of 100 and 3 columns takes 3 * (5 + 2) = 21 rows. The item count plays no part, so the
    // pool can be built before it is known.
    mModelCount = along > 0 ? C * (static_cast<int>(std::floor(viewAlong / along)) + 2) : 0;
    float length = 0;
    if (mGroupItemNum >= 1) {
        mOneGroupMaxRow = CeilDiv(mGroupItemNum, C);
        mMaxGroupNum = CeilDiv(N, mGroupItemNum);
        mGroupMaxItemNum = mOneGroupMaxRow * C;
        const float header = vert ? GroupSize.y : GroupSize.x;
        // The last group counts with all its lines even when it is short: 12 items in groups of 5
        // over 3 columns make 3 groups of 2 lines, so 6 lines and 3 headers.
        length = up + header * static_cast<float>(mMaxGroupNum) +
                 along * static_cast<float>(mMaxGroupNum * mOneGroupMaxRow) + down;
    } else {
        mOneGroupMaxRow = mMaxGroupNum = mGroupMaxItemNum = 0;
        length = static_cast<float>(CeilDiv(N, C)) * along + up + down;
    }
    const glm::vec2 size = vert ? glm::vec2(across * static_cast<float>(C), length)
                                : glm::vec2(length, across * static_cast<float>(C));
    self->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
    self->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
    if (isCenter && isLoop)
        if (engine::ScrollRect* scroll = mScrollRect.get()) scroll->movementType = setMovementType;
    // Centres the content across the scroll direction. Along it the list starts at its beginning,
    // or with isCenter at the first row in mid-view: cells of 100 in a view of 500 start at 50 -
    // 250 = -200.
    glm::vec2 anchored;
    if (vert)
        anchored = {(view.x - size.x) / 2, isCenter ? up + ch / 2 - view.y / 2 : 0.0f};
    else
        anchored = {isCenter ? view.x / 2 - up - cw / 2 : 0.0f, (size.y - view.y) / 2};
    self->SetAnchoredPosition(anchored);
}

void ListScrollRect::InstantiateItem() {
    for (ModelData& m : mlis_ModelData)
        if (engine::RectTransform* row = m.model.get()) {
            // Taken off the content first, so old rows are out of its child list whenever Destroy
            // takes effect.
            row->SetParent(nullptr, false);
            engine::World::Destroy(row->gameObject());
        }
    mlis_ModelData.clear();
    engine::RectTransform* self = mRectSelf.get();
    if (!mFun_InstantiateItem || !self) return;
    // Read after InitLayoutData has set the new content size.
    const glm::vec2 size = self->rect().size();
    for (int i = 0; i < mModelCount; ++i) {
        engine::RectTransform* row = mFun_InstantiateItem(i, i);
        if (!row) continue;
        row->SetParent(self, false);
        row->SetLocalScale(glm::vec3(1.0f));
        row->gameObject()->SetActive(true);
        row->SetLocalPosition({kParked - size.x / 2, kParked - size.y / 2, 0});
        // The model index names the row for good, while the data index changes as the row is
        // reused; both start equal.
        mlis_ModelData.push_back({i, engine::Ref<engine::RectTransform>(row), i});
    }
}

void ListScrollRect::InstantiateGroup() {
    if (!mFun_InstantiateGroup) return;
    for (auto& ref : mlis_GroupTitle)
        if (engine::RectTransform* header = ref.get()) {
            header->SetParent(nullptr, false);
            engine::World::Destroy(header->gameObject());
        }
    mlis_GroupTitle.clear();
    engine::RectTransform* self = mRectSelf.get();
    if (!self) return;
    const glm::vec2 size = self->rect().size();
    const float R = static_cast<float>(mOneGroupMaxRow);
    for (int g = 0; g < mMaxGroupNum; ++g) {
        engine::RectTransform* header = mFun_InstantiateGroup(g);
        if (!header) continue;
        header->gameObject()->SetName("Group_" + std::to_string(g));
        header->SetParent(self, false);
        header->SetLocalScale(glm::vec3(1.0f));
        header->gameObject()->SetActive(true);
        const float fg = static_cast<float>(g);
        if (vertical())
            header->SetLocalPosition(
                {size.x / 2, -(offsetMaxUp + CellSize.y * R * fg + GroupSize.y * (fg + 0.5f)), 0});
        else
            header->SetLocalPosition(
                {offsetMaxUp + GroupSize.x * (fg + 0.5f) + CellSize.x * R * fg, -size.y / 2, 0});
        mlis_GroupTitle.emplace_back(header);
    }
}

void ListScrollRect::ListViewTranCount(int count, ItemFactory fun, int groupitemnum, GroupFactory groupfun) {
    // The first call caches the view itself and so does not depend on Awake having run.
    if (!mFun_InstantiateItem) CacheScrollView();
    mFun_InstantiateItem = std::move(fun);
    mMaxNum = count;
    mFun_InstantiateGroup = std::move(groupfun);
    mGroupItemNum = groupitemnum;
    // The order matters: the layout gives the pool size and group count, the rows and headers are
    // built from those, and only then can they be placed.
    InitLayoutData();
    InstantiateItem();
    InstantiateGroup();
    ResetChildPositions();
}

// Changes the count and keeps the rows, so their factory is not called again. The content goes
// back to its start position; SetInitContentPos can move it afterwards.
void ListScrollRect::ListViewTranCount(int count) {
    mMaxNum = count;
    InitLayoutData();
    InstantiateGroup();
    ResetChildPositions();
}

void ListScrollRect::SetInitContentPos(glm::vec2 position) {
    if (engine::RectTransform* self = mRectSelf.get()) self->SetAnchoredPosition(position);
    ResetChildPositions();
}

// Builds the pool with no data yet; the rows stay parked until ListViewTranCount is called with a
// count.
void ListScrollRect::InitViewTran(ItemFactory fun) {
    mFun_InstantiateItem = std::move(fun);
    mMaxNum = 0;
    InitLayoutData();
    InstantiateItem();
}

void ListScrollRect::SortBasedOnScrollMovement() {
    CacheScrollView();
    // Emptied before the pool is rebuilt, because InstantiateItem destroys the rows listed here
    // and the first child is about to serve as row 0 and as the template for the others.
    mlis_ModelData.clear();
    engine::RectTransform* self = mRectSelf.get();
    if (!self || self->childCount() == 0) return;
    engine::Ref<engine::RectTransform> model(dynamic_cast<engine::RectTransform*>(self->GetChild(0)));
    if (!model) return;
    InitViewTran([model](int modelIndex, int) -> engine::RectTransform* {
        engine::RectTransform* original = model.get();
        if (!original || modelIndex == 0) return original;
        return engine::Instantiate(original->gameObject(), nullptr)->transformAs<engine::RectTransform>();
    });
}

// Gives the rows the first data indices again, then lets WrapContent carry them to wherever the
// content stands. A row in view can be reported both here and there, so handlers of ED_UpdateItem
// must bear repeated calls.
void ListScrollRect::ResetChildPositions() {
    // Has to precede WrapContent, which returns at once while this is false.
    laidOut_ = true;
    for (ModelData& m : mlis_ModelData) {
        m.dataIndex = m.modelIndex;
        if (m.modelIndex < mMaxNum || isLoop) CallEventUpdateItem(true, m.modelIndex, m.modelIndex);
        if (engine::RectTransform* row = m.model.get()) Place(*row, m.dataIndex);
    }
    WrapContent(true);
}

void ListScrollRect::CallEventUpdateItem(bool isUpdate, int modelIndex, int dataIndex) {
    if (!isUpdate || !ED_UpdateItem) return;
    ED_UpdateItem.Invoke(modelIndex, isLoop ? WrapIndex(dataIndex) : dataIndex);
}

// Moves each row by whole pool lengths until it lies near the view's centre. A moved row is always
// reported; one that stayed is reported only with isUpdate, so plain scrolling refills just the
// rows that changed.
void ListScrollRect::WrapContent(bool isUpdate) {
    engine::RectTransform* self = mRectSelf.get();
    if (!laidOut_ || !self) return;
    const bool vert = vertical();
    const int axis = vert ? 1 : 0;
    const float cell = CellSize[axis];
    const int M = static_cast<int>(mlis_ModelData.size());
    if (cell <= 0 || M == 0) return;
    const glm::mat4 toLocal = self->worldToLocalMatrix();
    glm::vec2 local[4];
    // In the content's own units the rows stand still and the view's corners move, so they compare
    // directly with ItemPosition.
    for (int i = 0; i < 4; ++i) local[i] = glm::vec2(toLocal * glm::vec4(conners[i], 1.0f));
    const float centre = (local[0][axis] + local[3][axis]) * 0.5f;
    // Half the length the pool covers: 7 single-column rows of 100 give 350, so a row 360 behind
    // the centre jumps 7 indices and lands 340 ahead of it.
    const float half = cell * static_cast<float>(M) / static_cast<float>(std::max(1, columns)) * 0.5f;
    const int N = mMaxNum;
    // Along a vertical list positions fall as the index grows; along a horizontal one they rise.
    const float forward = vert ? -1.0f : 1.0f;
    for (ModelData& m : mlis_ModelData) {
        engine::RectTransform* row = m.model.get();
        if (!row) continue;
        int d = m.dataIndex;
        // Positive means towards later rows in both directions, so one set of tests serves
        // vertical and horizontal lists.
        float dist = (ItemPosition(d)[axis] - centre) * forward;
        bool moved = false;
        // Rows left behind move ahead, rows run ahead move back, M data rows at a time.
        while (dist < -half && (d + M < N || isLoop)) {
            d += M;
            dist = (ItemPosition(d)[axis] - centre) * forward;
            moved = true;
        }
        while (!moved && dist > half && (d >= M || isLoop)) {
            d -= M;
            dist = (ItemPosition(d)[axis] - centre) * forward;
            moved = true;
        }
        if (moved) {
            m.dataIndex = d;
            Place(*row, d);
            CallEventUpdateItem(true, m.modelIndex, d);
        } else if (dist >= -half && dist <= half && d < N) {
            CallEventUpdateItem(isUpdate, m.modelIndex, d);
        }
        // When there are fewer items than rows, the spare rows are hidden; an endless list keeps
        // all of them.
        row->gameObject()->SetActive(isLoop || d < N);
        if (isMagnify) {
            // Falls from 1 at the centre to 0 one cell away: with cells of 100 and centerScale
            // 1.2, a row 25 off gets 0.75 and a scale of 1.15.
            float t = std::clamp((cell - std::abs(dist)) / cell, 0.0f, 1.0f);
            row->SetLocalScale(glm::vec3(1.0f + (centerScale - 1.0f) * t));
            // Above 0.5 the row is within half a cell of the centre, and the stored index keeps
            // the event from repeating while the same item stays there.
            if (t > 0.5f && d != CenterDataIndex && ED_CenterItem) {
                CenterDataIndex = d;
                ED_CenterItem.Invoke(m.modelIndex, WrapIndex(d));
            }
        }
    }
    if (!ED_UpdatePage) return;
    const engine::Rect content = self->rect();
    float toEnd = vert ? (local[2].y + local[3].y) * 0.5f - content.yMin()
                       : content.xMax() - (local[1].x + local[3].x) * 0.5f;
    if (toEnd < kNearEnd) {
        // Cleared before the call, so each registration fires once and a handler can register
        // itself again for the next page.
        ED_Void fired = ED_UpdatePage;
        ED_UpdatePage.Clear();
        fired.Invoke();
    }
}

// Finds the content position that brings an item to the middle or to the leading edge of the view;
// the other axis keeps its value. Index 3 with cells of 100 in a view of 500 gives 350 - 250 = 100
// centred, or 350 - 50 = 300 at the edge. The result is not held within the content's ends.
glm::vec2 ListScrollRect::GetAnchoredPositionByDataIndex(int dataIndex, bool b_center) const {
    engine::RectTransform* self = mRectSelf.get();
    glm::vec2 out = self ? self->anchoredPosition() : glm::vec2(0.0f);
    const glm::vec2 view = ViewSize();
    const glm::vec2 p = ItemPosition(dataIndex);
    if (vertical())
        out.y = b_center ? -p.y - view.y / 2 : -p.y - CellSize.y / 2;
    else
        out.x = b_center ? view.x / 2 - p.x : CellSize.x / 2 - p.x;
    return out;
}

// The rows centred in the view lie one cell apart; the nearest one wins (the later on a tie).
int ListScrollRect::GetAnchoredIndexByPos(glm::vec2 position) const {
    // Undoes the centred formula: position 100 in a view of 500 with cells of 100 gives (100 +
    // 250) / 100 = 3.5, so 3. The number counts lines, leaves out group headers and is not
    // clamped.
    const glm::vec2 view = ViewSize();
    if (vertical()) {
        if (CellSize.y <= 0) return 0;
        return static_cast<int>(std::floor((position.y + view.y / 2 - offsetMaxUp) / CellSize.y));
    }
    if (CellSize.x <= 0) return 0;
    return static_cast<int>(std::floor((view.x / 2 - offsetMaxUp - position.x) / CellSize.x));
}

glm::vec2 ListScrollRect::GetAnchoredPositionByPos(glm::vec2 position) const {
    glm::vec2 out = position;
    const glm::vec2 view = ViewSize();
    const float n = static_cast<float>(GetAnchoredIndexByPos(position));
    if (vertical())
        out.y = offsetMaxUp + CellSize.y * (n + 0.5f) - view.y / 2;
    else
        out.x = view.x / 2 - offsetMaxUp - CellSize.x * (n + 0.5f);
    return out;
}

glm::vec2 ListScrollRect::GetAnchoredPositionByItem(const engine::RectTransform& item) const {
    engine::RectTransform* self = mRectSelf.get();
    glm::vec2 out = self ? self->anchoredPosition() : glm::vec2(0.0f);
    if (vertical()) {
        out.y -= item.localPosition().y;
    } else if (engine::RectTransform* view = mRectScrollRect.get()) {
        out.x -= view->InverseTransformPoint(item.position()).x;
    }
    return out;
}

void ListScrollRect::StartCentring(glm::vec2 target) {
    _targetPos = target;
    _centering = true;
    // Leftover scroll speed would pull against the easing in Update.
    if (engine::ScrollRect* scroll = mScrollRect.get()) scroll->StopMovement();
}

void ListScrollRect::SetTargetPos(int dataIndex, bool b_center) {
    NowCenterIndex = dataIndex;
    StartCentring(GetAnchoredPositionByDataIndex(dataIndex, b_center));
}

void ListScrollRect::AddTargetIndex(int count) {
    NowCenterIndex += count;
    // The inner max keeps the range valid for an empty list, where the index stays 0.
    if (!isLoop) NowCenterIndex = std::clamp(NowCenterIndex, 0, std::max(0, mMaxNum - 1));
    StartCentring(GetAnchoredPositionByDataIndex(NowCenterIndex, isCenter));
}

void ListScrollRect::Update() {
    if (!laidOut_) return;
    if (engine::RectTransform* view = mRectScrollRect.get(); view && view->position() != ScrollRectStartPos)
        ComputeCorners();
    engine::RectTransform* self = mRectSelf.get();
    if (!_centering || !self) return;
    if (engine::ScrollRect* scroll = mScrollRect.get()) scroll->StopMovement();
    const int axis = vertical() ? 1 : 0;
    // The share of the remaining way covered this frame: speed 10 at 0.02 s gives a fifth. The cap
    // at 1 keeps a long frame from overshooting, and unscaled time keeps centring alive when game
    // time is slowed.
    const float t = std::clamp(centerSpeed * engine::Time::unscaledDeltaTime(), 0.0f, 1.0f);
    glm::vec2 pos = glm::mix(self->anchoredPosition(), _targetPos, t);
    // Easing by shares slows down without quite arriving, so the last bit is closed in one step.
    if (std::abs(pos[axis] - _targetPos[axis]) < minDistance) {
        pos = _targetPos;
        _centering = false;
    }
    self->SetAnchoredPosition(pos);
}

void ListScrollRect::OnDrag(engine::PointerEventData&) {
    _draging = true;
    // Lets the finger move the content freely; _targetPos stays, because OnEndDrag measures the
    // drag from it.
    _centering = false;
}

void ListScrollRect::OnEndDrag(engine::PointerEventData&) {
    _draging = false;
    engine::RectTransform* self = mRectSelf.get();
    const int axis = vertical() ? 1 : 0;
    const float cell = CellSize[axis];
    if (!self || cell <= 0) return;
    // How far the drag went towards later rows, in rows.
    const float sign = vertical() ? 1.0f : -1.0f;
    const float rows = (self->anchoredPosition()[axis] - _targetPos[axis]) * sign / cell;
    // Paging moves one item however long the drag was; otherwise the distance decides, so 140 over
    // cells of 100 is 1.4 and moves one, while 160 moves two.
    if (sliderCount >= 1)
        NowCenterIndex += rows >= 0 ? 1 : -1;
    else
        NowCenterIndex += static_cast<int>(std::nearbyint(rows));  // halves to even
    if (!isLoop) NowCenterIndex = std::clamp(NowCenterIndex, 0, std::max(0, mMaxNum - 1));
    StartCentring(GetAnchoredPositionByDataIndex(NowCenterIndex, true));
}

void ListScrollRect::RemapRefs(const engine::CloneMap& map) {
    map.Remap(mScrollRect);
}

}  // namespace grove

/*
 * Keeps the list of orders and the cards that show them. On start the saved orders are loaded and
 * given cards, then UpdateTask moves cards to their slots, tops the list up from DataManager and
 * deals cards for the new orders. A finished card reports in two steps: TaskHandIn replaces its
 * order and saves, and TaskGetAward later removes the card and frees its slot. In between, the
 * card still sits in lis_TaskItems without an order of its own, so the two lists must be matched
 * through OpenCards and not by plain index.
 */
#include "game/goals/TaskController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/SKUtilsStore.h"
#include "game/config/BranchTemplate.h"
#include "game/config/FinishedTemplate.h"
#include "game/goals/TaskItem.h"
#include "game/rules/DataManager.h"

namespace grove {

// Copies just the references set by content. Orders and cards stay behind, so a copy starts empty
// and loads its own in SuperOnStart.
TaskController::TaskController(const TaskController& other)
    : UITool(other),
      taskItem(other.taskItem),
      tran_CreatePoint(other.tran_CreatePoint),
      lis_TaskPoint(other.lis_TaskPoint) {}

void TaskController::RemapRefs(const engine::CloneMap& map) {
    UITool::RemapRefs(map);
    map.Remap(taskItem);
    map.Remap(tran_CreatePoint);
    for (auto& point : lis_TaskPoint) map.Remap(point);
}

void TaskController::SuperOnStart() {
    InitLoadTask();
    UpdateTask();
}

// An order needs a known FinishedTemplate and at least one material, each with a positive count
// and a known template. The empty list is tested apart because all_of is true for it.
bool TaskController::Usable(const TaskData& data) {
    if (!data.FinishedTemp() || data.lis_PropCountData.empty()) return false;
    return std::all_of(
        data.lis_PropCountData.begin(), data.lis_PropCountData.end(),
        [](const PropCountData& p) { return p.i_Count > 0 && BranchTemplate::Tem(p.tempKey) != nullptr; });
}

std::vector<TaskData> TaskController::LoadSaved() const {
    std::vector<TaskData> kept;
    for (TaskData& data : SKUtils::JsonLoadList<TaskData>(key_TaskData, static_cast<size_t>(SlotCount()))) {
        if (Usable(data)) {
            kept.push_back(std::move(data));
            continue;
        }
        // A dropped order leaves the list short, and TopUpOrders fills the gap when UpdateTask
        // runs after loading.
        engine::Log::Warning(
            "TaskController: a saved order names a vehicle or material that does not exist (" + data.tempKey +
            "); it is replaced");
    }
    return kept;
}

void TaskController::InitLoadTask() {
    lis_TaskDatas = LoadSaved();
    // The loop below uses the order's index for its slot too, so there may be no more orders than
    // slots.
    if (static_cast<int>(lis_TaskDatas.size()) > SlotCount())
        lis_TaskDatas.resize(static_cast<size_t>(SlotCount()));
    for (size_t i = 0; i < lis_TaskDatas.size(); ++i) {
        TaskItem* card = CreateTaskItem(lis_TaskDatas[i]);
        if (!card) continue;
        // Loaded cards are put straight on their slots; only cards dealt later jump in from the
        // create point.
        if (engine::Transform* slot = lis_TaskPoint[i].get())
            card->transform()->SetLocalPosition(LocalPointOf(*card, *slot));
        lis_TaskItems.emplace_back(card);
    }
}

TaskItem* TaskController::CreateTaskItem(const TaskData& data) {
    engine::GameObject* model = taskItem.get();
    if (!model) return nullptr;
    // Beside the template, which sits with the slots, so cards and slots share their layout.
    engine::Transform* parent = model->transform()->parent() ? model->transform()->parent() : transform();
    engine::GameObject* go = engine::Instantiate(model, parent);
    go->SetActive(true);
    TaskItem* card = go->GetComponent<TaskItem>();
    if (!card) card = go->AddComponent<TaskItem>();
    if (engine::Button* button = card->btn_Self.get()) button->onClick().Add(card, &TaskItem::OnClickSelf);
    card->SetTaskData(data);
    card->ED_GetAward.Add(this, &TaskController::TaskGetAward);
    card->ED_HandIn.Add(this, &TaskController::TaskHandIn);
    return card;
}

std::vector<TaskItem*> TaskController::OpenCards() const {
    std::vector<TaskItem*> open;
    // Cards with b_CommonGet set no longer stand for an order, though they keep their slot until
    // TaskGetAward.
    for (const auto& ref : lis_TaskItems)
        if (TaskItem* card = ref.get(); card && !card->b_CommonGet) open.push_back(card);
    return open;
}

void TaskController::TopUpOrders() {
    while (static_cast<int>(lis_TaskDatas.size()) < SlotCount()) {
        auto order = DataManager::Instance().GetTask();
        // When DataManager has no order to give, the list stays short; without this exit the loop
        // would not end.
        if (!order) break;
        lis_TaskDatas.push_back(std::move(*order));
    }
}

void TaskController::Save() const {
    SKUtils::JsonSave(key_TaskData, lis_TaskDatas);
    GamePlayerPrefs::Save();
}

void TaskController::TaskHandIn(TaskItem* item) {
    // Open cards show the first open orders in slot order, so the card's place among them is its
    // order's place in the list.
    std::vector<TaskItem*> open = OpenCards();
    // OpenCards leaves out cards already flagged, so the card is added by hand and sorted back
    // into its place. Example: cards A, B, C with A handed in earlier leave the orders B, C, D.
    // Handing in B gives the open cards B, C, so B is at 0 and the first order is erased.
    open.push_back(item);
    std::sort(open.begin(), open.end(), [this](TaskItem* a, TaskItem* b) {
        auto pos = [this](TaskItem* c) {
            return std::find(lis_TaskItems.begin(), lis_TaskItems.end(), engine::Ref<TaskItem>(c)) -
                   lis_TaskItems.begin();
        };
        return pos(a) < pos(b);
    });
    auto at = std::find(open.begin(), open.end(), item) - open.begin();
    if (at < static_cast<std::ptrdiff_t>(lis_TaskDatas.size()))
        lis_TaskDatas.erase(lis_TaskDatas.begin() + at);
    // The replacement is drawn and saved at once, so the saved list no longer holds the order
    // handed in, even if the card has not left yet.
    TopUpOrders();
    Save();
}

void TaskController::TaskGetAward(TaskItem* item) {
    auto it = std::find(lis_TaskItems.begin(), lis_TaskItems.end(), engine::Ref<TaskItem>(item));
    // Taken off the list before the animation, so UpdateTask below counts the slot as free while
    // the old card is still shrinking.
    if (it != lis_TaskItems.end()) lis_TaskItems.erase(it);
    if (item) {
        engine::Transform* t = item->transform();
        engine::Ref<engine::GameObject> go(item->gameObject());
        // Stops a slide or jump still running under this tag, which would pull against the move
        // out.
        engine::Tweens::Kill(engine::TweenTag(item->gameObject()));
        engine::Tweens::Scale(t, glm::vec3(0, 1, 1), 0.2f)
            .SetEase(engine::Ease::Linear)
            .SetTarget(t)
            .OnComplete([go] {
                if (engine::GameObject* obj = go.get()) engine::World::Destroy(obj);
            });
        engine::Tweens::LocalMoveX(t, t->localPosition().x - kRemoveShift, 0.2f)
            .SetEase(engine::Ease::Linear)
            .SetTarget(t);
    }
    UpdateTask();
}

// The height as drawn: a rect 200 high at scale 0.5 gives 100. A card without a RectTransform
// counts as 1.
float TaskController::CardHeight(const TaskItem& card) {
    auto* rect = card.gameObject()->transformAs<engine::RectTransform>();
    return rect ? rect->rect().height * card.transform()->localScale().y : 1.0f;
}

// Under a shared parent the slot's local position fits as it is. Otherwise the world position is
// converted into the card's parent, and for a card without a parent the world position is the
// local one.
glm::vec3 TaskController::LocalPointOf(const TaskItem& card, const engine::Transform& point) {
    engine::Transform* parent = card.transform()->parent();
    if (point.parent() == parent) return point.localPosition();
    return parent ? parent->InverseTransformPoint(point.position()) : point.position();
}

void TaskController::UpdateTask() {
    // Cards behind a removed one have moved up in the list, so each slides to the slot of its new
    // index. The old tween is killed first so that two moves do not compete.
    for (size_t i = 0; i < lis_TaskItems.size() && i < lis_TaskPoint.size(); ++i) {
        TaskItem* card = lis_TaskItems[i].get();
        engine::Transform* slot = lis_TaskPoint[i].get();
        if (!card || !slot) continue;
        engine::Tweens::Kill(engine::TweenTag(card->gameObject()));
        engine::Tweens::LocalMove(card->transform(), LocalPointOf(*card, *slot), 0.6f)
            .SetEase(engine::Ease::OutBack)
            .SetId(engine::TweenTag(card->gameObject()));
    }
    TopUpOrders();
    // Orders without a card yet get one as soon as a slot is free.
    size_t shown = OpenCards().size();
    // The number of open cards is also the index of the first order without a card. With three
    // slots, open cards A and C and orders A, C, D, shown is 2 and D gets a card on slot 2. The
    // second test counts all listed cards, so a handed-in card that has not left yet still blocks
    // its slot.
    while (shown < lis_TaskDatas.size() && static_cast<int>(lis_TaskItems.size()) < SlotCount()) {
        TaskItem* card = CreateTaskItem(lis_TaskDatas[shown]);
        if (!card) break;
        engine::Transform* t = card->transform();
        if (engine::Transform* create = tran_CreatePoint.get())
            t->SetLocalPosition(LocalPointOf(*card, *create));
        // Read before the card is added, when the list size is the index of the next free slot.
        size_t slotIndex = lis_TaskItems.size();
        if (engine::Transform* slot = lis_TaskPoint[slotIndex].get())
            engine::Tweens::LocalJump(t, LocalPointOf(*card, *slot), kJumpHeight * CardHeight(*card), 1, 0.6f)
                .SetEase(engine::Ease::OutBack)
                .SetId(engine::TweenTag(card->gameObject()));
        engine::Tweens::ShakeScale(t, 0.3f, 0.3f, 10, 90, true).SetDelay(0.15f);
        lis_TaskItems.emplace_back(card);
        ++shown;
    }
    // Saved last, so that orders drawn by the top-up above are kept.
    Save();
}

}  // namespace grove

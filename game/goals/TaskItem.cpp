/*
 * Runs an order card from the moment it shows an order until its vehicle has left. SetTaskData
 * builds a row per material, and UpdateTask compares the rows with the carried stack whenever that
 * stack or the reduction changes. A tap on a complete card spends the materials and credits the
 * pay at once; the flights, fades and drive-off that follow are only for show. b_Common says the
 * order is covered, b_CommonGet that it is being handed in, and OutScene ends the card's life a
 * single time.
 */
#include "game/goals/TaskItem.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/base/PoolManager.h"
#include "game/config/BranchTemplate.h"
#include "game/config/FinishedTemplate.h"
#include "game/config/SKUtilsText.h"
#include "game/goals/AwardItem.h"
#include "game/goals/LevelPanel.h"
#include "game/goals/ModelStage.h"
#include "game/rules/DataManager.h"
#include "game/rules/TaskProgress.h"
#include "game/save/Archives.h"
#include "game/ui/AnimatorEvent.h"
#include "game/ui/GuidePanel.h"
#include "game/ui/UGUIAtlas.h"
#include "game/ui/UIManager.h"
#include "game/ui/effects/ParticleFly.h"
#include "game/world/EquipProb.h"
#include "game/world/PlayerUpwardProp.h"

namespace grove {

// Only what content sets is copied. The order, its rows, the subscription, the stage and the
// pooled vehicle are left at their defaults, so a clone neither removes the source's listener nor
// destroys its stage.
TaskItem::TaskItem(const TaskItem& other)
    : CommonInheritTool(other),
      go_TaskData(other.go_TaskData),
      cg_award(other.cg_award),
      img_finished(other.img_finished),
      img_car(other.img_car),
      img_bg(other.img_bg),
      img_award(other.img_award),
      sp_bg_common(other.sp_bg_common),
      sp_bg_common_complete(other.sp_bg_common_complete),
      sp_bg_special(other.sp_bg_special),
      sp_bg_special_complete(other.sp_bg_special_complete),
      sp_award_common(other.sp_award_common),
      sp_award_special(other.sp_award_special),
      btn_Self(other.btn_Self),
      tx_Award(other.tx_Award),
      img_model(other.img_model) {}

void TaskItem::RemapRefs(const engine::CloneMap& map) {
    map.Remap(go_TaskData);
    map.Remap(cg_award);
    map.Remap(img_finished);
    map.Remap(img_car);
    map.Remap(img_bg);
    map.Remap(img_award);
    map.Remap(btn_Self);
    map.Remap(tx_Award);
    map.Remap(img_model);
}

// ---- the order's numbers

int TaskItem::Required(int needCount, float reduction) {
    // The cut is truncated, so a fraction of a unit takes nothing off: 7 at 0.25 cuts 1.75,
    // counted as 1, and asks 6; 3 at 0.25 cuts 0.75, counted as 0, and still asks 3.
    float cut = static_cast<float>(needCount) * reduction;
    return needCount - static_cast<int>(std::trunc(cut));
}

// Sums count times price and triples it for a special order: 2 at 30 and 1 at 50 make 110, or 330
// when special. The factors are widened before multiplying, so the product is formed in 64 bits.
int64_t TaskItem::AwardOf(const TaskData& data) {
    int64_t award = 0;
    for (const PropCountData& row : data.lis_PropCountData) {
        auto branch = BranchTemplate::Tem(row.tempKey);
        // A material missing from the table pays nothing; SetTaskData gives it no row either, so
        // it is not asked for.
        if (!branch) continue;
        award += static_cast<int64_t>(row.i_Count) * static_cast<int64_t>(branch->i_Price);
    }
    return data.b_Special ? award * 3 : award;
}

int64_t TaskItem::WithGoldBonus(int64_t award, float bonus) {
    double extra = static_cast<double>(award) * static_cast<double>(bonus);
    // Converting an infinite or NaN value to an integer is undefined, so such a bonus is ignored.
    // Otherwise the extra is truncated: 101 with 0.5 adds 50 and gives 151.
    if (!std::isfinite(extra)) return award;
    return award + static_cast<int64_t>(std::trunc(extra));
}

std::map<BranchType, int> TaskItem::NeedPerMaterial(const std::vector<TaskUIData>& rows, float reduction) {
    std::map<BranchType, int> need;
    // Each row is reduced on its own and then summed, which matches the counts the rows show. Two
    // rows of 3 at 0.25 need 3 + 3 = 6, whereas 6 reduced in one go would need 5.
    for (const TaskUIData& row : rows) need[row.branchType] += Required(row.i_needCount, reduction);
    return need;
}

int TaskItem::Carried(BranchType type) {
    return PlayerUpwardProp::GetBranchTypeCount(type);
}

bool TaskItem::SpendAll(const std::map<BranchType, int>& need) {
    PlayerUpwardProp* stack = PlayerUpwardProp::Instance.get();
    if (!stack) return false;
    // Every material is checked before the first is taken, so an order that is short of one leaves
    // the others alone.
    for (const auto& [type, count] : need)
        if (Carried(type) < count) return false;
    std::map<BranchType, int> spent;
    for (const auto& [type, count] : need) {
        // A large reduction can bring a need down to 0; there is nothing to take then.
        if (count <= 0) continue;
        if (!stack->ExpendBranchTypeCount(type, count)) {
            // Something took from the stack on the way: give back what was taken, pay nothing.
            engine::Log::Error("TaskItem: the stack changed while an order was spent; nothing is paid");
            for (const auto& [back, n] : spent)
                Archives::AddArchiveCount(ArchivesType::PropCount, EnumName(back), n, "null");
            return false;
        }
        // Noted only after the take succeeded, so a refund does not include the material that
        // failed.
        spent[type] = count;
    }
    return true;
}

float TaskItem::Reduction() {
    // Without the probe the reduction is 0 and orders ask their full count.
    auto* probe = EquipProbReducesOrderRequirements::Instance.get();
    return probe ? probe->RandomProb() : 0.0f;
}

float TaskItem::GoldBonus() {
    auto* probe = EquipProbOrdersGiveGold::Instance.get();
    return probe ? probe->RandomProb() : 0.0f;
}

// ---- the card

std::shared_ptr<engine::Sprite> TaskItem::Icon(const std::string& name) {
    return UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Icon, name);
}

void TaskItem::ShowIcon(engine::Image* image, const std::string& name) {
    if (!image) return;
    auto sprite = Icon(name);
    image->SetSprite(sprite);
    // No blank square where the atlas has no picture.
    image->gameObject()->SetActive(sprite != nullptr);
}

void TaskItem::ShowVehicle(const FinishedTemplate& vehicle) {
    PoolManager* pool = PoolManager::Instance();
    ModelStage* stage = Stage();
    // A card that already has its vehicle keeps it, so no second one is taken from the pool.
    if (!pool || !stage || model_) return;
    if (engine::GameObject* model =
            pool->CreatePool(vehicle.prefab, PoolType::Finished, stage->modelPoint())) {
        // A pooled model can still carry the position of its last use.
        model->transform()->SetLocalPosition({0, 0, 0});
        ModelStage::SetModelLayer(model);
        model_ = model;
    }
}

void TaskItem::Start() {
    // A copy of the card (the tutorial's stand-in for its button) shows no order of its own.
    if (b_Init && !b_CommonGet) Subscribe();
}

// The stack's callback and the timer both point at this card and must go with it. The stage was
// created for this card alone, so it is destroyed here too.
void TaskItem::OnDestroy() {
    Unsubscribe();
    CancelInvoke();
    if (engine::GameObject* stage = stage_.get()) engine::World::Destroy(stage);
}

// The flag makes repeated calls harmless, and a failed hand-in can subscribe again. The probe is
// remembered so that Unsubscribe removes the handler from the same object, whatever Instance holds
// by then.
void TaskItem::Subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    propCountListener_ =
        Archives::AddCallback(ArchivesType::PropCount, Listener(this, &TaskItem::UpdateTask));
    if (auto* probe = EquipProbReducesOrderRequirements::Instance.get()) {
        probe->ED_OnValueChange.Add(this, &TaskItem::OnReductionChanged);
        reductionProbe_ = probe;
    }
}

void TaskItem::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    Archives::RemoveCallback(ArchivesType::PropCount, propCountListener_);
    if (auto* probe = reductionProbe_.get())
        probe->ED_OnValueChange.Remove(this, &TaskItem::OnReductionChanged);
    reductionProbe_.Reset();
}

void TaskItem::SetTaskData(const TaskData& data) {
    taskData = data;
    // If the vehicle is not found, the pictures stay as they are and no model is made.
    if (auto vehicle = data.FinishedTemp()) {
        ShowIcon(img_finished.get(), vehicle->logo);
        ShowIcon(img_car.get(), vehicle->icon);
        ShowVehicle(*vehicle);
    }
    b_Special = data.b_Special;
    if (engine::Image* award = img_award.get())
        award->SetSprite(b_Special ? sp_award_special : sp_award_common);
    i_Award = AwardOf(data);

    lis_TaskUIDatas.clear();
    engine::GameObject* rowTemplate = go_TaskData.get();
    for (const PropCountData& prop : data.lis_PropCountData) {
        auto branch = BranchTemplate::Tem(prop.tempKey);
        if (!branch || !rowTemplate) continue;
        engine::Transform* parent = rowTemplate->transform()->parent();
        // Rows are copies of the template, placed under its parent. Their parts are found by child
        // name; a part that is missing leaves its reference empty, and UpdateTask skips it.
        engine::GameObject* row = engine::Instantiate(rowTemplate, parent);
        row->SetActive(true);
        TaskUIData ui;
        ui.branchType = branch->branchType;
        ui.i_needCount = prop.i_Count;
        ui.go_This = row;
        ui.go_complete_0 = engine::SceneManager::FindInChildren(row, "complete_0");
        ui.go_complete_1 = engine::SceneManager::FindInChildren(row, "complete_1");
        if (engine::Transform* icon = row->transform()->Find("img_icon"))
            ui.img_icon = icon->gameObject()->GetComponent<engine::Image>();
        if (engine::Image* icon = ui.img_icon.get()) icon->SetSprite(Icon(branch->iconSprite));
        if (engine::Transform* count = row->transform()->Find("tx_count"))
            ui.tx_count = count->gameObject()->GetComponent<engine::Text>();
        if (engine::Transform* left = row->transform()->Find("tx_left"))
            ui.tx_left = left->gameObject()->GetComponent<engine::Text>();
        lis_TaskUIDatas.push_back(ui);
    }
    if (engine::Text* text = tx_Award.get()) text->text = std::to_string(i_Award);
    // Comes last because it reads the rows built above. On a new card b_Init is still false here,
    // so the first paint plays no bounce.
    UpdateTask();
}

void TaskItem::UpdateTask() {
    // Kept before b_Common is recomputed, so the card bounces only when it turns complete and not
    // on each later change.
    bool wasComplete = b_Common;
    // Read once, so the summed need and the row texts use the same reduction.
    float reduction = Reduction();
    auto need = NeedPerMaterial(lis_TaskUIDatas, reduction);
    // Starts true only if there are rows, and one uncovered row clears it. An order without rows
    // can therefore never be handed in.
    b_Common = !lis_TaskUIDatas.empty();
    for (TaskUIData& row : lis_TaskUIDatas) {
        int carried = Carried(row.branchType);
        if (b_Init && carried != row.Count && row.go_This) DoShank(row.go_This->transform(), 1.15f);
        row.Count = carried;
        int required = Required(row.i_needCount, reduction);
        // A material asked for twice is complete only when the stack covers both rows.
        bool covered = carried >= need[row.branchType];
        // A covered row reads its need, not the whole stack; what the hand-in leaves shows while
        // another card waits for the same material.
        if (engine::Text* text = row.tx_count.get())
            text->text = std::to_string(covered ? required : carried) + "/" + std::to_string(required);
        if (engine::Text* left = row.tx_left.get()) {
            // What is left counts the need of all this card's rows for the material: 12 carried
            // with a need of 5 leaves 7.
            bool shared = covered && OtherCardWants(row.branchType);
            left->gameObject()->SetActive(shared);
            if (shared) left->text = SKUtils::TextTempFormat("@Ui_Task_Left", carried - need[row.branchType]);
        }
        if (row.go_complete_0) row.go_complete_0->SetActive(covered);
        if (row.go_complete_1) row.go_complete_1->SetActive(covered);
        if (!covered) b_Common = false;
    }
    if (!wasComplete && b_Common && b_Init) DoShank(transform(), 1.2f);
    if (b_Common) {
        // On a complete card the rows drop complete_1 and keep complete_0, undoing part of what
        // the loop above switched on.
        for (TaskUIData& row : lis_TaskUIDatas)
            if (row.go_complete_1) row.go_complete_1->SetActive(false);
        if (engine::Image* bg = img_bg.get())
            bg->SetSprite(b_Special ? sp_bg_special_complete : sp_bg_common_complete);
        // The first complete order moves the guide counter from 0 to 1. The counter is read again
        // below, so the tutorial starts on this card's button in the same pass.
        if (Archives::GetArchiveCount(ArchivesType::Guide, 0) == 0)
            Archives::AddArchiveCount(ArchivesType::Guide, 1, "null");
        if (Archives::GetArchiveCount(ArchivesType::Guide, 0) == 1)
            if (GuidePanel* guide = GuidePanel::Instance.get()) guide->StartGuide(btn_Self.get());
    } else if (engine::Image* bg = img_bg.get()) {
        bg->SetSprite(b_Special ? sp_bg_special : sp_bg_common);
    }
    // Set at the end, so everything above can tell the first paint from an update.
    b_Init = true;
}

// Looks through the cards under the same parent. Cards without an order, cards already handing in
// and hidden ones do not count, since they will not draw on the stack. A row counts whether or not
// the stack covers it.
bool TaskItem::OtherCardWants(BranchType type) const {
    engine::Transform* strip = transform()->parent();
    if (!strip) return false;
    for (engine::Transform* child : strip->children()) {
        auto* other = child->gameObject()->GetComponent<TaskItem>();
        if (!other || other == this || !other->b_Init || other->b_CommonGet ||
            !child->gameObject()->activeInHierarchy())
            continue;
        for (const TaskUIData& row : other->lis_TaskUIDatas)
            if (row.branchType == type) return true;
    }
    return false;
}

void TaskItem::DoShank(engine::Transform* t, float size) {
    if (!t) return;
    // The target may be destroyed while it grows, so the callback holds a Ref and checks it. The
    // scale returns to 1 whatever it was before the bounce.
    engine::Tweens::Scale(t, glm::vec3(size), 0.15f).OnComplete([ref = engine::Ref<engine::Transform>(t)] {
        if (engine::Transform* tr = ref.get()) engine::Tweens::Scale(tr, glm::vec3(1.0f), 0.1f);
    });
}

void TaskItem::OnClickSelf() {
    // A second tap during the hand-in must not spend or pay again.
    if (b_CommonGet) return;
    if (!b_Common) {
        DoShank(transform(), 1.1f);
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect("order");
    // Off the stack's callbacks first, so the card keeps its complete look while it is spent.
    b_CommonGet = true;
    Unsubscribe();
    if (!SpendAll(NeedPerMaterial(lis_TaskUIDatas, Reduction()))) {
        // Nothing was paid, so the card opens again. It missed the stack's changes while
        // unsubscribed, which is why it needs a fresh UpdateTask.
        b_CommonGet = false;
        Subscribe();
        UpdateTask();
        DoShank(transform(), 1.1f);
        return;
    }

    // Everything the order pays is credited and saved now; what follows only shows it.
    int64_t gold = WithGoldBonus(i_Award, GoldBonus());
    AwardItem::AddGold(gold);
    LevelPanel::AddExp(1);
    TaskProgress::AddTaskProgress(TaskDailiesType::CompleteOrders, 1);
    // Raised while the card is still on screen, so the order can be replaced now; ED_GetAward
    // follows once the vehicle has gone.
    ED_HandIn.Invoke(this);

    StartFlights(gold);
    if (engine::CanvasGroup* group = cg_award.get()) {
        // The card may be gone before the fade ends, hence a Ref and not a plain pointer.
        engine::Ref<TaskItem> self(this);
        engine::Tweens::Fade(group, 0.0f, 0.15f).OnComplete([self] {
            if (TaskItem* item = self.get()) item->RemoveRows();
        });
    }
    // The card goes even if the vehicle never reports that it has left.
    Invoke(
        "OutScene", [this] { OutScene(); }, kHandInTimeout);
    // Started after the timer is set, because it can call OutScene at once, and OutScene cancels
    // that timer.
    DriveOff();
    DoShank(transform(), 1.1f);
}

// Rows shrink one after another, 0.1 s apart: the first at once, the third after 0.2 s.
void TaskItem::RemoveRows() {
    for (size_t i = 0; i < lis_TaskUIDatas.size(); ++i)
        if (engine::GameObject* row = lis_TaskUIDatas[i].go_This.get())
            engine::Tweens::Scale(row->transform(), glm::vec3(0.0f), 0.15f)
                .SetDelay(0.1f * static_cast<float>(i));
}

void TaskItem::StartFlights(int64_t gold) {
    UIManager* ui = UIManager::Instance();
    engine::GameObject* layer = engine::SceneManager::Find(ParticleFly::kLayer);
    // Without a layer the flights are skipped and nothing is lost, as the gold has been credited
    // already.
    if (!ui || !layer) return;
    // The start point is taken now and copied into the callbacks, so they need nothing from the
    // card when they run.
    glm::vec3 from = img_award ? img_award->transform()->position() : transform()->position();
    // This is the number of particles, not the amount of gold.
    int particles = b_Special ? 30 : 10;
    ui->Open<ParticleFly>(
        "UI/Prefabs/ParticleFly", layer->transform(),
        [from, particles, gold](ParticleFly* fly) {
            fly->GoldCount = particles;
            fly->StartPoint = from;
            fly->b_LargeNumber = gold > 0;
        },
        UIManager::OpenType::FadeIn, 0.3f);
    ui->Open<ParticleFly>(
        "UI/Prefabs/ParticleFly_Exp", layer->transform(),
        [from](ParticleFly* fly) {
            fly->GoldCount = 5;
            fly->StartPoint = from;
        },
        UIManager::OpenType::FadeIn, 0.3f);
}

// Created on first use and kept in stage_, so the vehicle standing on the card and its drive-off
// share one stage.
ModelStage* TaskItem::Stage() {
    if (engine::GameObject* go = stage_.get()) return go->GetComponent<ModelStage>();
    ModelStage* stage = ModelStage::Create();
    if (!stage) return nullptr;
    stage_ = stage->gameObject();
    stage->ShowOn(img_model.get());
    return stage;
}

void TaskItem::DriveOff() {
    // On this path there is no drive-off, and the card leaves at once.
    if (DataManager::Instance().objPath == ObjPath::ObjPath2) {
        OutScene();
        return;
    }
    PoolManager* pool = PoolManager::Instance();
    ModelStage* stage = Stage();
    // Giving up here or below does not strand the card: the timer set in OnClickSelf still calls
    // OutScene.
    if (!pool || !stage) return;
    engine::GameObject* finished = pool->CreatePool("Finished", PoolType::ObjPath, stage->modelPoint());
    if (!finished) return;
    finished_ = finished;
    finished->transform()->SetPosition(stage->modelPoint()->position());
    auto vehicle = taskData.FinishedTemp();
    // The vehicle standing on the card is the one that drives off.
    if (engine::Transform* an = finished->transform()->Find("an"); an && model_) {
        an->SetLocalPosition({0, 0, 0});
        model_->transform()->SetParent(an, false);
        model_->transform()->SetLocalPosition({0, 0, 0});
    }
    // The callback is in place before the trigger starts the animation, so its event finds a
    // listener.
    if (auto* events = finished->GetComponent<AnimatorEvent>())
        events->SetCallBackEvent("OutScene", [this] { OutScene(); });
    // The vehicle's finishType names the trigger, so each vehicle can leave in its own way.
    if (auto* animator = finished->GetComponent<engine::Animator>(); animator && vehicle)
        animator->SetTrigger(EnumName(vehicle->finishType));
}

void TaskItem::OutScene() {
    // The animation event, the timer and DriveOff can all lead here. The first one wins, so the
    // pooled objects are returned once and ED_GetAward is raised once.
    if (outScene_) return;
    outScene_ = true;
    CancelInvoke("OutScene");
    if (PoolManager* pool = PoolManager::Instance()) {
        // The vehicle may hang under the path object by now, but it came from the pool by itself,
        // so it is returned by itself and before its parent.
        if (engine::GameObject* model = model_.get()) pool->RecycleObj(model);
        if (engine::GameObject* finished = finished_.get()) pool->RecycleObj(finished);
    }
    ED_GetAward.Invoke(this);
}

}  // namespace grove

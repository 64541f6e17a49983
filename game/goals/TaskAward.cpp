/*
 * Runs one reward chest: its threshold, reward items, look and contents pop-up. Awake finds the
 * parts and wires the buttons, Init fills in the data, and SetStateType picks the look. A tap on
 * the claim button only raises ED_CallbackAwardGet; the owner settles the claim and then calls
 * DoGetAward. A tap on the other button shows the contents for a while.
 */
#include "game/goals/TaskAward.h"

#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/goals/AwardItem.h"

namespace grove {

void TaskAward::RemapRefs(const engine::CloneMap& map) {
    map.Remap(tx_slider);
    map.Remap(go_tips);
    map.Remap(go_check);
    map.Remap(btn_get);
    map.Remap(btn_un);
    map.Remap(tran_AwardList);
    map.Remap(awardItem);
    for (auto& item : awardItems) map.Remap(item);
}

// Searches by name only for the parts that are still unset, so references set in the content win.
void TaskAward::LoadState() {
    auto find = [&](const char* name) { return engine::SceneManager::FindInChildren(gameObject(), name); };
    if (!tx_slider)
        if (engine::GameObject* go = find("tx_slider")) tx_slider = go->GetComponent<engine::Text>();
    if (!btn_get)
        if (engine::GameObject* go = find("btn_get")) btn_get = go->GetComponent<engine::Button>();
    if (!btn_un)
        if (engine::GameObject* go = find("btn_un")) btn_un = go->GetComponent<engine::Button>();
    if (!go_tips) go_tips = find("go_tips");
    if (!go_check) go_check = find("go_check");
    if (!tran_AwardList)
        if (engine::GameObject* go = find("list")) tran_AwardList = go->transform();
    if (!awardItem) awardItem = find("AwardItem");
}

void TaskAward::Awake() {
    LoadState();
    if (go_tips) go_tips->SetActive(false);
    if (awardItem) awardItem->SetActive(false);
    if (btn_get) btn_get->onClick().Add(this, &TaskAward::OnClickGet);
    if (btn_un) btn_un->onClick().Add(this, &TaskAward::OnClickUn);
}

void TaskAward::Init(const AwardsData& data) {
    awardsData = data;
    if (engine::Text* text = tx_slider.get()) text->text = std::to_string(data.i_UnlockSlider);
    // A chest set up again shows each reward once.
    for (auto& ref : awardItems)
        if (AwardItem* item = ref.get()) engine::World::DestroyImmediate(item->gameObject());
    awardItems.clear();
    engine::GameObject* model = awardItem.get();
    engine::Transform* list = tran_AwardList.get();
    // Without a template or a list the chest still shows its threshold but holds no reward items,
    // so DoGetAward has nothing to pay.
    if (!model || !list) return;
    for (const TaskAwardData& reward : data.lis_Awards) {
        engine::GameObject* go = engine::Instantiate(model, list);
        // Awake has hidden the template, so a copy starts out inactive.
        go->SetActive(true);
        AwardItem* item = go->GetComponent<AwardItem>();
        if (!item) item = go->AddComponent<AwardItem>();
        item->SetData(reward);
        awardItems.emplace_back(item);
    }
}

void TaskAward::SetStateType(StateType state) {
    stateType = state;
    // Game objects are switched directly, while texts and buttons are components and are switched
    // through their game object. An unset reference is skipped.
    auto show = [](auto& ref, bool on) {
        if (auto* p = ref.get()) {
            if constexpr (requires { p->SetActive(on); })
                p->SetActive(on);
            else
                p->gameObject()->SetActive(on);
        }
    };
    // Each state change hides the contents pop-up, and so does an owner's repaint that sets the
    // same state again.
    show(go_tips, false);
    switch (state) {
        case StateType::SetUnGet:
            show(go_check, false);
            show(tx_slider, true);
            show(btn_un, true);
            show(btn_get, false);
            break;
        case StateType::SetCanGet:
            show(go_check, false);
            show(tx_slider, true);
            show(btn_get, true);
            show(btn_un, false);
            break;
        case StateType::SetEnd:
            // A claimed chest offers nothing more to claim: its inactive look under the mark.
            show(tx_slider, false);
            show(go_check, true);
            show(btn_get, false);
            show(btn_un, true);
            break;
    }
}

void TaskAward::OnClickGet() {
    // Only a claimable chest reports the tap. The state is left alone here, since the owner sets
    // it after deciding on the claim.
    if (stateType != StateType::SetCanGet) return;
    ED_CallbackAwardGet.Invoke(this);
}

void TaskAward::OnClickUn() {
    engine::GameObject* tips = go_tips.get();
    if (!tips) return;
    engine::TweenTag tag(tips);
    // A tap while the contents show keeps them up for another 3 s.
    engine::Tweens::Kill(tag);
    // Only a hidden pop-up starts from size zero. One tapped while it is shrinking is still
    // active, so it grows back from its current size.
    if (!tips->activeSelf()) {
        tips->transform()->SetLocalScale(glm::vec3(0));
        tips->SetActive(true);
    }
    engine::Tweens::Scale(tips->transform(), 1.0f, 0.3f).SetUpdate(true);
    engine::Ref<engine::GameObject> ref(tips);
    // One tap at 0 s grows the pop-up until 0.3 s, starts shrinking it at 3 s and hides it at 3.3
    // s. A second tap at 2 s cancels that and moves the shrinking to 5 s. The callbacks hold a Ref
    // because the chest may be gone by then.
    engine::Tweens::DelayedCall(3.0f,
                                [ref] {
                                    engine::GameObject* go = ref.get();
                                    if (!go) return;
                                    engine::Tweens::Scale(go->transform(), 0.0f, 0.3f)
                                        .SetUpdate(true)
                                        .SetId(engine::TweenTag(go))
                                        .OnComplete([ref] {
                                            if (engine::GameObject* g = ref.get()) g->SetActive(false);
                                        });
                                })
        .SetUpdate(true)
        .SetId(tag);
}

// Makes no check of the state, so the caller must have had the claim accepted first.
void TaskAward::DoGetAward() {
    for (auto& ref : awardItems)
        if (AwardItem* item = ref.get()) item->GetAward();
}

}  // namespace grove

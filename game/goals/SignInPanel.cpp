/*
 * Runs the sign-in window. SuperOnAwake builds one entry per configured day, with its reward
 * items, and wires the clicks; UpdateSignInState then paints the bar, the chests and the day
 * buttons from SignInRules. The window keeps no progress of its own, so a claim by day button or
 * by chest goes to SignInRules first, then pays the reward items, then repaints. The entries must
 * exist before the first repaint, which is why they are built on awake and painted on start. The
 * countdown is refreshed separately on each Update.
 */
#include "game/goals/SignInPanel.h"

#include <chrono>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/config/SKUtilsText.h"
#include "game/config/TempSignIn.h"
#include "game/goals/AwardItem.h"
#include "game/goals/BtnSignInPanel.h"
#include "game/goals/TaskAward.h"
#include "game/rules/PlayerLevelManager.h"
#include "game/rules/ResetClock.h"
#include "game/rules/SignInRules.h"
#include "game/ui/SliderProgressBars.h"
#include "game/ui/UIManager.h"

namespace grove {

void SignInPanel::RemapRefs(const engine::CloneMap& map) {
    UITool::RemapRefs(map);
    map.Remap(btn_close);
    map.Remap(tx_Day);
    map.Remap(tx_RestTime);
    map.Remap(go_list);
    map.Remap(awardItem);
    map.Remap(progressBars);
    for (auto& r : lis_TaskAward) map.Remap(r);
}

// ClaimDay comes first and a refusal returns at once, so neither the sound nor the payment happens
// without an accepted claim.
void SignInPanel::ButtonData::OnClickBtn() {
    if (!SignInRules::ClaimDay()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect("reward");
    for (auto& ref : awardItems)
        if (AwardItem* item = ref.get()) item->GetAward();
    if (BtnSignInPanel* button = BtnSignInPanel::Instance.get()) button->UpdateTips();
}

void SignInPanel::SuperOnAwake() {
    if (btn_close) btn_close->onClick().Add(this, &SignInPanel::OnClickClose);
    if (SliderProgressBars* bar = progressBars.get()) bar->MaxValue = 10;
    // Drops entries that came along when the panel was copied. RemapRefs does not touch btn_Days,
    // so the list has to be rebuilt here from this panel's own children.
    btn_Days.clear();
    engine::GameObject* model = awardItem.get();
    // The template stays hidden; each copy made below is switched on by itself.
    if (model) model->SetActive(false);
    const size_t days = TempSignIn::Instance().lis_TaskAwardData.size();
    btn_Days.reserve(days);
    for (size_t i = 0; i < days; ++i) {
        ButtonData data;
        data.awardsData = SignInRules::DayAwards(static_cast<int>(i));
        engine::GameObject* go =
            go_list ? engine::SceneManager::FindInChildren(go_list.get(), data.awardsData.str_dataname)
                    : nullptr;
        // A day without a button object still gets an entry, so that position i in btn_Days stays
        // day i. UpdateSignInState compares that position with TodayButton, and skipping an entry
        // would shift every later day by one.
        if (!go) {
            engine::Log::Warning("SignInPanel: no button \"" + data.awardsData.str_dataname + "\"");
            btn_Days.push_back(std::move(data));
            continue;
        }
        data.btn = go->GetComponent<engine::Button>();
        data.go_Signin = engine::SceneManager::FindInChildren(go, "sp_signin");
        data.go_tips = engine::SceneManager::FindInChildren(go, "tips");
        engine::GameObject* list = engine::SceneManager::FindInChildren(go, "list");
        engine::Transform* parent = list ? list->transform() : go->transform();
        for (const TaskAwardData& reward : data.awardsData.lis_Awards) {
            if (!model) break;
            engine::GameObject* itemGo = engine::Instantiate(model, parent);
            // Each copy is put in front of the earlier ones, so rewards A, B, C end up in the
            // order C, B, A among the siblings.
            itemGo->transform()->SetSiblingIndex(0);
            itemGo->SetActive(true);
            itemGo->transform()->SetLocalPosition(glm::vec3(0));
            AwardItem* item = itemGo->GetComponent<AwardItem>();
            if (!item) item = itemGo->AddComponent<AwardItem>();
            item->SetData(reward);
            data.awardItems.emplace_back(item);
        }
        btn_Days.push_back(std::move(data));
    }
    // Clicks are wired once the list is complete. The handler keeps a position and a Ref to the
    // panel rather than a pointer to an entry, looks both up at click time, and repaints after the
    // claim so that the new state shows.
    for (size_t i = 0; i < btn_Days.size(); ++i) {
        if (!btn_Days[i].btn) continue;
        engine::Ref<SignInPanel> self(this);
        btn_Days[i].btn->onClick().Add([self, i] {
            if (SignInPanel* panel = self.get()) {
                panel->btn_Days[i].OnClickBtn();
                panel->UpdateSignInState();
            }
        });
    }
}

void SignInPanel::SuperOnStart() {
    UpdateSignInState();
}

void SignInPanel::UpdateSignInState() {
    const int d = SignInRules::Day();
    if (SliderProgressBars* bar = progressBars.get())
        bar->SetValue(static_cast<float>(SignInRules::BarValue()));
    if (engine::Text* day = tx_Day.get()) day->text = std::to_string(d);
    const int level = PlayerLevelManager::GetPlayerLevel();
    // Chest objects beyond ChestCount are hidden and skipped, so the content may hold more of them
    // than the rules use.
    for (size_t k = 0; k < lis_TaskAward.size(); ++k) {
        TaskAward* chest = lis_TaskAward[k].get();
        if (!chest) continue;
        int index = static_cast<int>(k);
        chest->gameObject()->SetActive(index < SignInRules::ChestCount());
        if (index >= SignInRules::ChestCount()) continue;
        chest->index = index;
        chest->str_AwardKey = std::string(ALREADY) + std::to_string(SignInRules::MilestoneDay(index));
        // This method runs again after each claim. Removing the callback before adding it keeps a
        // single subscription, so one tap on a chest leads to one claim attempt.
        chest->ED_CallbackAwardGet.Remove(this, &SignInPanel::CallbackAwardGet);
        chest->ED_CallbackAwardGet.Add(this, &SignInPanel::CallbackAwardGet);
        chest->Init(SignInRules::PreparedChest(index, level));
        switch (SignInRules::StateOfChest(index)) {
            case SignInRules::ChestState::Locked:
                chest->SetStateType(TaskAward::StateType::SetUnGet);
                break;
            case SignInRules::ChestState::Claimed:
                chest->SetStateType(TaskAward::StateType::SetEnd);
                break;
            case SignInRules::ChestState::Claimable:
                chest->SetStateType(TaskAward::StateType::SetCanGet);
                break;
        }
    }
    const int today = SignInRules::TodayButton();
    const bool canGet = SignInRules::CanGet();
    for (size_t i = 0; i < btn_Days.size(); ++i) {
        ButtonData& day = btn_Days[i];
        int index = static_cast<int>(i);
        bool isToday = index == today;
        // With today at 3 and the reward still open, buttons 0 to 2 are stamped, 3 can be clicked
        // and the later ones are plain. Once CanGet is false, 0 to 3 are stamped and no button can
        // be clicked.
        bool stamp = index < today || (isToday && !canGet);
        bool open = isToday && canGet;
        if (day.go_Signin) day.go_Signin->SetActive(stamp);
        if (day.go_tips) day.go_tips->SetActive(open);
        if (day.btn) day.btn->SetInteractable(open);
    }
}

void SignInPanel::CallbackAwardGet(TaskAward* award) {
    if (!award || !SignInRules::ClaimChest(award->index)) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect("reward");
    // Pay before the repaint: UpdateSignInState calls Init on the chest, which destroys these
    // reward items and makes new ones.
    award->DoGetAward();
    UpdateSignInState();
    if (BtnSignInPanel* button = BtnSignInPanel::Instance.get()) button->UpdateTips();
}

void SignInPanel::Update() {
    if (!tx_RestTime) return;
    auto now = engine::Clock::Now();
    // Seconds as a double, taken afresh from the clock each time, so the countdown cannot drift.
    double left = std::chrono::duration<double>(ResetClock::NextMidnight(now) - now).count();
    SKUtils::SetTimeText(tx_RestTime.get(), SKUtils::TempText("@Ui_SignlnPanel02"), left);
}

void SignInPanel::OnClickClose() {
    PopOutAndDestroy(btn_close.get());
}

}  // namespace grove

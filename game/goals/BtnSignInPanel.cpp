/*
 * Hides the sign-in button until the player level reaches unlock_level, then keeps the day count
 * and the dot current. Start either begins counting or waits on the PlayerLevel archive, whose
 * callback leads to the same StartCounting. NextDay then runs once directly and again on each
 * timer callback, passing the new state to the dot and to an open window. The click handler is
 * taken off while a window is open and put back by OnClosePanel.
 */
#include "game/goals/BtnSignInPanel.h"

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "game/base/TimeManager.h"
#include "game/goals/SignInPanel.h"
#include "game/rules/PlayerLevelManager.h"
#include "game/rules/SignInRules.h"
#include "game/save/Archives.h"
#include "game/ui/UIManager.h"

namespace grove {

void BtnSignInPanel::RemapRefs(const engine::CloneMap& map) {
    map.Remap(go_Tips);
    map.Remap(btn_self);
    map.Remap(equipPanel);
}

void BtnSignInPanel::Awake() {
    Instance = this;
}

void BtnSignInPanel::Start() {
    if (btn_self) btn_self->onClick().Add(this, &BtnSignInPanel::OnClickSelf);
    if (PlayerLevelManager::GetPlayerLevel() < unlock_level) {
        gameObject()->SetActive(false);
        levelListener_ =
            Archives::AddCallback(ArchivesType::PlayerLevel, Listener(this, &BtnSignInPanel::UpdateUnlock));
        waitingForLevel_ = true;
        return;
    }
    StartCounting();
}

void BtnSignInPanel::StartCounting() {
    // Keeps the timer listener to a single registration, since OnDestroy holds just one key to
    // remove it with.
    if (counting_) return;
    counting_ = true;
    NextDay();
    if (TimeManager* timers = TimeManager::Instance())
        timerListener_ =
            timers->AddCallback(EnumString(ArchivesType::SignIn), Listener(this, &BtnSignInPanel::NextDay));
}

void BtnSignInPanel::UpdateUnlock() {
    // With unlock_level 12, a change to level 11 leaves the button hidden and the listener in
    // place; level 12 passes.
    if (!waitingForLevel_ || PlayerLevelManager::GetPlayerLevel() < unlock_level) return;
    gameObject()->SetActive(true);
    Archives::RemoveCallback(ArchivesType::PlayerLevel, levelListener_);
    waitingForLevel_ = false;
    // A button that appears has something to claim at once, not only from the next start.
    StartCounting();
}

void BtnSignInPanel::NextDay() {
    // The rules advance first, because the dot and the open window both read the state they leave.
    SignInRules::NextDay();
    UpdateTips();
    if (SignInPanel* panel = equipPanel.get()) panel->UpdateSignInState();
}

void BtnSignInPanel::UpdateTips() {
    if (go_Tips) go_Tips->SetActive(SignInRules::HasTips());
}

void BtnSignInPanel::OnClickSelf() {
    UIManager* ui = UIManager::Instance();
    engine::GameObject* layer = engine::SceneManager::Find("UICanva/Canvas_Open");
    if (!ui || !layer) return;
    if (btn_self) btn_self->onClick().Remove(this, &BtnSignInPanel::OnClickSelf);
    SignInPanel* panel = ui->Open<SignInPanel>("UI/Prefabs/SignInPanel", layer->transform(), {},
                                               UIManager::OpenType::Popup, 0.3f, engine::Ease::InOutSine);
    // No window means no close event, so the click handler is restored here.
    if (!panel) return OnClosePanel();
    equipPanel = panel;
    engine::Ref<BtnSignInPanel> self(this);
    panel->ED_OnCloseSelf.Add([self] {
        if (BtnSignInPanel* button = self.get()) button->OnClosePanel();
    });
}

void BtnSignInPanel::OnClosePanel() {
    equipPanel.Reset();
    if (!btn_self) return;
    // Removing before adding keeps one registration, even if the handler is still attached.
    btn_self->onClick().Remove(this, &BtnSignInPanel::OnClickSelf);
    btn_self->onClick().Add(this, &BtnSignInPanel::OnClickSelf);
}

void BtnSignInPanel::OnDestroy() {
    if (waitingForLevel_) Archives::RemoveCallback(ArchivesType::PlayerLevel, levelListener_);
    if (counting_)
        if (TimeManager* timers = TimeManager::Instance())
            timers->RemoveCallback(EnumString(ArchivesType::SignIn), timerListener_);
    // A newer button may have taken Instance in its Awake; that one stays.
    if (Instance.get() == this) Instance.Reset();
}

}  // namespace grove

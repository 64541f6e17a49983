/*
 * Takes the button through two phases. Below unlock_level it shows the cover and listens for the
 * player level alone; from then on it follows the character level and gold, and the dot shows the
 * result of CharacterGains::CanBuyNext. Start picks the phase, UpdateUnlock makes the change,
 * which is not undone, and OnDestroy drops whichever subscriptions are active.
 */
#include "game/upgrades/BtnCharacterPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/config/SKUtilsText.h"
#include "game/rules/CharacterGains.h"
#include "game/rules/PlayerLevelManager.h"
#include "game/save/Archives.h"
#include "game/upgrades/CharacterPanel.h"

namespace grove {

// Listener keys and phase flags are not copied; a copy works out its own phase in Start.
BtnCharacterPanel::BtnCharacterPanel(const BtnCharacterPanel& other)
    : MainScreenButton(other),
      unlock_level(other.unlock_level),
      tx_unlock(other.tx_unlock),
      go_Tips(other.go_Tips),
      go_unlock(other.go_unlock) {}

void BtnCharacterPanel::RemapRefs(const engine::CloneMap& map) {
    MainScreenButton::RemapRefs(map);
    map.Remap(tx_unlock);
    map.Remap(go_Tips);
    map.Remap(go_unlock);
}

bool BtnCharacterPanel::IsUnlocked() const {
    return PlayerLevelManager::GetPlayerLevel() >= unlock_level;
}

void BtnCharacterPanel::Start() {
    BindClick();
    SKUtils::SetTextTempFormat(tx_unlock.get(), "@Ui_MainPanel05", unlock_level);
    if (!IsUnlocked()) {
        if (engine::GameObject* cover = go_unlock.get()) cover->SetActive(true);
        if (engine::GameObject* dot = go_Tips.get()) dot->SetActive(false);
        playerLevelListener_ = Archives::AddCallback(ArchivesType::PlayerLevel,
                                                     Listener(this, &BtnCharacterPanel::UpdateUnlock));
        waitingForLevel_ = true;
        return;
    }
    UpdateCanUp();
    if (engine::GameObject* cover = go_unlock.get()) cover->SetActive(false);
    FollowGains();
}

void BtnCharacterPanel::FollowGains() {
    characterLevelListener_ =
        Archives::AddCallback(ArchivesType::CharacterLevel, Listener(this, &BtnCharacterPanel::UpdateCanUp));
    followingGains_ = true;
    gold_.Listen([this](LargeNumberType type, Scientific value) { OnCurrencyChange(type, value); });
}

void BtnCharacterPanel::UpdateUnlock() {
    // With unlock_level 5, a rise to level 4 stops here and a rise to level 5 goes on.
    if (!IsUnlocked()) return;
    if (engine::GameObject* cover = go_unlock.get()) cover->SetActive(false);
    UpdateCanUp();
    // Must go before the gains are followed: if it stayed, the next player level would call
    // FollowGains again and overwrite characterLevelListener_, leaving the first registration with
    // no key to remove it by.
    if (waitingForLevel_) Archives::RemoveCallback(ArchivesType::PlayerLevel, playerLevelListener_);
    waitingForLevel_ = false;
    FollowGains();
}

void BtnCharacterPanel::OnDestroy() {
    if (waitingForLevel_) Archives::RemoveCallback(ArchivesType::PlayerLevel, playerLevelListener_);
    if (followingGains_) Archives::RemoveCallback(ArchivesType::CharacterLevel, characterLevelListener_);
    waitingForLevel_ = followingGains_ = false;
    gold_.Stop();
}

void BtnCharacterPanel::UpdateCanUp() {
    if (engine::GameObject* dot = go_Tips.get()) dot->SetActive(CharacterGains::CanBuyNext());
}

void BtnCharacterPanel::OnCurrencyChange(LargeNumberType, Scientific) {
    UpdateCanUp();
}

void BtnCharacterPanel::OnClickSelf() {
    // The click is bound in both phases, so the lock has to be tested here.
    if (!IsUnlocked()) return;
    OpenWindow<CharacterPanel>(CharacterPanel::kPrefab);
}

}  // namespace grove

/*
 * Drives the equipment button through three kinds of event. Level changes lift the lock cover,
 * while changes to blueprints, equipment or gold recompute the upgrade marker, and collected
 * blueprints arrive through a WorldLinks hook that emits particles. Start subscribes and OnDestroy
 * unsubscribes, with flags recording which subscriptions exist. A click opens the equipment panel
 * and suspends the button's click handler until that panel reports its closing.
 */
#include "game/equip/BtnEquipPanel.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/config/SKUtilsText.h"
#include "game/config/TempModels.h"
#include "game/equip/EquipPanel.h"
#include "game/equip/EquipWindow.h"
#include "game/rules/EquipManager.h"
#include "game/rules/PlayerLevelManager.h"
#include "game/save/Archives.h"
#include "game/save/CurrencyLargeNumber.h"
#include "game/ui/UGUIAtlas.h"
#include "game/ui/effects/ParticleImage.h"
#include "game/world/WorldLinks.h"

namespace grove {

void BtnEquipPanel::RemapRefs(const engine::CloneMap& map) {
    map.Remap(go_up);
    map.Remap(go_unlock);
    map.Remap(tx_unlock);
    map.Remap(ps_Draw);
    map.Remap(render_Draw);
    map.Remap(btn_self);
}

void BtnEquipPanel::Awake() {
    Instance = this;
    // The hook captures this, so OnDestroy has to clear it before the object is gone.
    WorldLinks::onDrawingFlight = [this](glm::vec3 position, int count, EquipType type) {
        PlayDraw(position, count, type);
    };
}

void BtnEquipPanel::Start() {
    unlock_level = EquipManager::UnlockLevel();
    if (engine::Button* button = btn_self.get()) button->onClick().Add(this, &BtnEquipPanel::OnClickSelf);
    SKUtils::SetTextTempFormat(tx_unlock.get(), "@Ui_MainPanel05", std::to_string(unlock_level));
    bool locked = PlayerLevelManager::GetPlayerLevel() < unlock_level;
    if (engine::GameObject* cover = go_unlock.get()) cover->SetActive(locked);
    // The level is watched just while the button is locked; one that starts unlocked needs no
    // level listener.
    if (locked) {
        levelKey_ =
            Archives::AddCallback(ArchivesType::PlayerLevel, Listener(this, &BtnEquipPanel::UpdateUnlock));
        levelListening_ = true;
    }
    UpdateCanUp();
    drawKey_ = Archives::AddCallback(ArchivesType::Draw, Listener(this, &BtnEquipPanel::UpdateCanUp));
    equipKey_ = EquipManager::AddCallback([this](CallBackType) { UpdateCanUp(); }, this);
    if (CurrencyLargeNumber* gold = CurrencyLargeNumber::Instance(LargeNumberType::Gold))
        goldKey_ = gold->AddCallback([this](LargeNumberType, Scientific) { UpdateCanUp(); });
    listening_ = true;
}

void BtnEquipPanel::OnDestroy() {
    // If a newer button has taken over Instance, the hook belongs to that one and must be left in
    // place.
    if (Instance.get() == this) {
        Instance.Reset();
        WorldLinks::onDrawingFlight = nullptr;
    }
    if (levelListening_) Archives::RemoveCallback(ArchivesType::PlayerLevel, levelKey_);
    levelListening_ = false;
    // Destroyed before Start, the button has no keys to hand back.
    if (!listening_) return;
    listening_ = false;
    Archives::RemoveCallback(ArchivesType::Draw, drawKey_);
    EquipManager::RemoveCallback(equipKey_);
    if (CurrencyLargeNumber* gold = CurrencyLargeNumber::Instance(LargeNumberType::Gold))
        gold->RemoveCallback(goldKey_);
}

void BtnEquipPanel::UpdateUnlock() {
    // Level changes below the threshold leave the lock and the listener as they are. The first one
    // that reaches it removes both, so with an unlock level of 8 a change from 6 to 7 does nothing
    // and 8 opens the button.
    if (PlayerLevelManager::GetPlayerLevel() < unlock_level) return;
    if (engine::GameObject* cover = go_unlock.get()) cover->SetActive(false);
    if (levelListening_) Archives::RemoveCallback(ArchivesType::PlayerLevel, levelKey_);
    levelListening_ = false;
}

void BtnEquipPanel::UpdateCanUp() {
    bool can = false;
    // The loop stops at the first worn item that can be upgraded, since one is enough for the
    // marker. Empty slots count as not upgradable, and without a manager the marker is hidden.
    if (EquipManager* equip = EquipManager::Instance())
        for (int i = 0; i < static_cast<int>(EquipType::Quantity) && !can; ++i) {
            EquipManager::Item worn;
            can =
                equip->GetUseingEquipItem(static_cast<EquipType>(i), worn) && EquipManager::CanUpgrade(*worn);
        }
    if (engine::GameObject* up = go_up.get()) up->SetActive(can);
}

void BtnEquipPanel::PlayDraw(glm::vec3 position, int count, EquipType type) {
    engine::ParticleSystem* ps = ps_Draw.get();
    if (!ps || count <= 0) return;
    // Looked up on first use and kept, because the copy constructor does not carry render_Draw
    // over.
    if (!render_Draw) render_Draw = ps->gameObject()->GetComponent<ParticleImage>();
    if (ParticleImage* image = render_Draw.get()) {
        // The blueprint texture of the kind is drawn from the icon atlas under its file name.
        const auto& textures = TempModels::Instance().dic_DrawTextureDatas;
        auto it = textures.find(type);
        std::string name = it != textures.end() ? it->second : "drawing_" + EnumString(type);
        // Keeps the part after the last slash: "a/b/hat" becomes "hat", and a name without a slash
        // stays whole. A kind missing from the map uses "drawing_" plus its enum name.
        if (size_t slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
        image->SetSprite(UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Icon, name));
    }
    ps->transform()->SetPosition(position);
    ps->Emit(count);
}

void BtnEquipPanel::OnClickSelf() {
    if (PlayerLevelManager::GetPlayerLevel() < unlock_level) return;
    engine::Button* button = btn_self.get();
    // Clear drops all listeners of the button, so further clicks cannot open a second panel while
    // this one is up.
    if (button) button->onClick().Clear();
    EquipPanel* panel = EquipWindow::Open<EquipPanel>(EquipPanel::kPath, {});
    // With no panel there will be no close event, so the click handler is restored at once.
    if (!panel) {
        OnClosePanel();
        return;
    }
    panel->ED_OnCloseSelf.Add(this, &BtnEquipPanel::OnClosePanel);
}

void BtnEquipPanel::OnClosePanel() {
    if (engine::Button* button = btn_self.get()) {
        // Removing before adding keeps a single subscription even if this runs while the handler
        // is still attached.
        button->onClick().Remove(this, &BtnEquipPanel::OnClickSelf);
        button->onClick().Add(this, &BtnEquipPanel::OnClickSelf);
    }
}

}  // namespace grove

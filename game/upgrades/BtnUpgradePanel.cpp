/*
 * Sets the dot from MaterialUpgrade::AnyCanBuy at start and again when the branch level or gold
 * changes. Awake also publishes the button as Instance and hands WorldLinks a hook that leads to
 * DoGuide, which acts only while the saved guide count is 2.
 */
#include "game/upgrades/BtnUpgradePanel.h"

#include "engine/core/GameObject.h"
#include "game/rules/MaterialUpgrade.h"
#include "game/save/Archives.h"
#include "game/ui/GuidePanel.h"
#include "game/upgrades/UpgradePanel.h"
#include "game/world/WorldLinks.h"

namespace grove {

void BtnUpgradePanel::RemapRefs(const engine::CloneMap& map) {
    MainScreenButton::RemapRefs(map);
    map.Remap(go_Tips);
}

void BtnUpgradePanel::Awake() {
    Instance = this;
    // The hook looks Instance up when it is called instead of capturing this, so it does nothing
    // once the button is gone.
    WorldLinks::SetUpgradeGuide([] {
        if (BtnUpgradePanel* button = Instance.get()) button->DoGuide();
    });
}

void BtnUpgradePanel::Start() {
    UpdateCanUp();
    levelListener_ =
        Archives::AddCallback(ArchivesType::BranchLevel, Listener(this, &BtnUpgradePanel::UpdateCanUp));
    listening_ = true;
    gold_.Listen([this](LargeNumberType type, Scientific value) { OnCurrencyChange(type, value); });
    BindClick();
}

void BtnUpgradePanel::OnDestroy() {
    if (listening_) Archives::RemoveCallback(ArchivesType::BranchLevel, levelListener_);
    listening_ = false;
    gold_.Stop();
    // If another button has since taken over Instance in its Awake, the hook now serves that one
    // and must survive this destruction.
    if (Instance.get() == this) {
        Instance.Reset();
        WorldLinks::SetUpgradeGuide({});
    }
}

void BtnUpgradePanel::UpdateCanUp() {
    if (engine::GameObject* dot = go_Tips.get()) dot->SetActive(MaterialUpgrade::AnyCanBuy());
}

void BtnUpgradePanel::OnCurrencyChange(LargeNumberType, Scientific) {
    UpdateCanUp();
}

void BtnUpgradePanel::DoGuide() {
    if (Archives::GetArchiveCount(ArchivesType::Guide, 0) != 2) return;
    if (GuidePanel* guide = GuidePanel::Instance.get()) guide->StartGuide(btn_self.get());
}

void BtnUpgradePanel::OnClickSelf() {
    OpenWindow<UpgradePanel>(UpgradePanel::kPrefab);
}

}  // namespace grove

/*
 * Opens a list of three buffs from a button, closes it on a press elsewhere, and once a second
 * refreshes the number of free buffs. The button's listener follows the state: OnClickSelf removes
 * it when the list opens and Update adds it back on closing. Opening also raises the list out of
 * its parent, so Start notes that parent beforehand and Update returns the list to it.
 */
#include "game/boosts/BtnBuffPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/boosts/BuffItem.h"
#include "game/ui/WindowLayer.h"

namespace grove {

int BtnBuffPanel::ReadyCount() const {
    int n = 0;
    // Buffs whose reference is not set are skipped.
    for (const engine::Ref<BuffItem>* buff : {&buff_Giant, &buff_DoubleSeeds, &buff_RapidBushes})
        if (const BuffItem* b = buff->get(); b && b->IsFree()) ++n;
    return n;
}

void BtnBuffPanel::Start() {
    if (!btn_self) btn_self = gameObject()->GetComponent<engine::Button>();
    if (engine::Button* button = btn_self.get()) button->onClick().Add(this, &BtnBuffPanel::OnClickSelf);
    if (engine::GameObject* panel = go_Panel.get()) {
        panelHome_ = panel->transform()->parent();
        panel->SetActive(false);
    }
    InvokeRepeating(
        kTick, [this] { UpdateTime(); }, 0.0f, 1.0f);
}

void BtnBuffPanel::OnClickSelf() {
    if (engine::Button* button = btn_self.get()) button->onClick().Clear();
    if (engine::GameObject* panel = go_Panel.get()) {
        WindowLayer::Raise(panel);
        panel->SetActive(true);
    }
}

void BtnBuffPanel::UpdateTime() {
    int n = ReadyCount();
    if (engine::GameObject* tips = go_Tips.get()) tips->SetActive(n > 0);
    // At 0 the text keeps its last number; only go_Tips is switched off.
    if (engine::Text* count = tx_count.get(); count && n > 0) count->text = std::to_string(n);
}

// Matches only the buff's own object, so a selected child of it does not count.
bool BtnBuffPanel::IsBuffObject(const engine::GameObject* go) const {
    if (!go) return false;
    for (const engine::Ref<BuffItem>* buff : {&buff_Giant, &buff_DoubleSeeds, &buff_RapidBushes})
        if (const BuffItem* b = buff->get(); b && b->gameObject() == go) return true;
    return false;
}

void BtnBuffPanel::Update() {
    engine::GameObject* panel = go_Panel.get();
    if (!panel || !panel->activeSelf() || !engine::Input::GetMouseButtonDown()) return;
    // A press while a buff is selected keeps the list open; with nothing selected it closes.
    if (IsBuffObject(engine::EventSystem::currentSelectedGameObject())) return;
    panel->SetActive(false);
    WindowLayer::Lower(panel, panelHome_.get());
    if (engine::Button* button = btn_self.get()) button->onClick().Add(this, &BtnBuffPanel::OnClickSelf);
}

void BtnBuffPanel::OnDestroy() {
    // Raised, the list is no longer below this object and would outlive it.
    if (engine::GameObject* panel = go_Panel.get(); panel && WindowLayer::IsRaised(panel))
        engine::World::Destroy(panel);
}

void BtnBuffPanel::RemapRefs(const engine::CloneMap& map) {
    // panelHome_ is left out of these, as Start takes it from go_Panel.
    map.Remap(go_Panel);
    map.Remap(go_Tips);
    map.Remap(buff_Giant);
    map.Remap(buff_DoubleSeeds);
    map.Remap(buff_RapidBushes);
    map.Remap(tx_count);
    map.Remap(btn_self);
}

}  // namespace grove

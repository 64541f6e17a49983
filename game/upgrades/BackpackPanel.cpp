/*
 * Fills the window once, in SuperOnStart, by cloning the template row under the list for each
 * table row with a positive count. Nothing here listens for later count changes, so the rows stay
 * as built until the window closes.
 */
#include "game/upgrades/BackpackPanel.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Selectable.h"
#include "game/config/BranchTemplate.h"
#include "game/rules/GameManager.h"
#include "game/ui/UIManager.h"
#include "game/upgrades/BackpackItem.h"
#include "game/world/PlayerUpwardProp.h"

namespace grove {

BackpackPanel::BackpackPanel(const BackpackPanel& other)
    : UITool(other),
      btn_close(other.btn_close),
      tran_List(other.tran_List),
      backpackItem(other.backpackItem),
      go_Empty(other.go_Empty) {}

void BackpackPanel::RemapRefs(const engine::CloneMap& map) {
    UITool::RemapRefs(map);
    map.Remap(btn_close);
    map.Remap(tran_List);
    map.Remap(backpackItem);
    map.Remap(go_Empty);
}

void BackpackPanel::SuperOnAwake() {
    if (engine::Button* close = btn_close.get()) close->onClick().Add(this, &BackpackPanel::OnClickClose);
}

void BackpackPanel::SuperOnStart() {
    BackpackItem* source = backpackItem.get();
    engine::Transform* list = tran_List.get();
    bool any = false;
    if (source && list) {
        for (const auto& row : GameManager::BranchTemps()) {
            // Null table rows and materials with a count of 0 or less get no row.
            if (!row || PlayerUpwardProp::GetBranchTypeCount(row->branchType) <= 0) continue;
            engine::GameObject* go = engine::Instantiate(source->gameObject(), list);
            // A clone takes over the template's active flag, so it is switched on in case the
            // template is kept hidden.
            go->SetActive(true);
            go->GetComponent<BackpackItem>()->SetBackpackData(*row);
            any = true;
        }
    }
    // Also shown when the template or the list is missing, since no row was built then.
    if (engine::GameObject* empty = go_Empty.get()) empty->SetActive(!any);
}

void BackpackPanel::OnClickClose() {
    PopOutAndDestroy(btn_close.get());
}

}  // namespace grove

/*
 * Looks for its button among the children if none is assigned, which has to happen before
 * BindClick, and opens the window on a click.
 */
#include "game/upgrades/BtnBackpackPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/upgrades/BackpackPanel.h"

namespace grove {

void BtnBackpackPanel::Start() {
    if (!btn_self) btn_self = gameObject()->GetComponentInChildren<engine::Button>();
    BindClick();
}

void BtnBackpackPanel::OnClickSelf() {
    OpenWindow<BackpackPanel>(BackpackPanel::kPrefab);
}

}  // namespace grove

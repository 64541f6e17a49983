#include "game/upgrades/BtnBackpackPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/upgrades/BackpackPanel.h"

namespace grove {

void BtnBackpackPanel::Start() {
    // The button is found on the object itself.
    if (!btn_self) btn_self = gameObject()->GetComponent<engine::Button>();
    BindClick();
}

void BtnBackpackPanel::OnClickSelf() {
    OpenWindow<BackpackPanel>(BackpackPanel::kPrefab);
}

}  // namespace grove

/*
 * Hooks the Button on its own object and hands the enclosing UITool to UIManager.
 */
#include "game/ui/CloseThisPanel.h"

#include "engine/ui/Selectable.h"
#include "game/ui/UIManager.h"

namespace grove {

void CloseThisPanel::Awake() {
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick().Add(this, &CloseThisPanel::OnClickClose);
}

void CloseThisPanel::OnClickClose() {
    if (b_close) return;
    UITool* panel = gameObject()->GetComponentInParent<UITool>();
    UIManager* ui = UIManager::Instance();
    if (!panel || !ui) return;
    ui->Close(panel, UIManager::CloseType::PopupOutAndDestroy, {}, 0.3f, engine::Ease::Linear, 0);
    // Set only once the close is handed over, so a tap that found no panel can be repeated.
    b_close = true;
}

}  // namespace grove

#include "game/settings/ServiceButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/services/OrbApplication.h"
#include "game/services/OrbUtils.h"

namespace grove {

void ServiceButton::Start() {
    selfbtn = gameObject()->GetComponent<engine::Button>();
    if (engine::Button* button = selfbtn.get()) button->onClick().Add(this, &ServiceButton::OnClick);
    OrbApplication* facade = OrbApplication::Current();
    if (facade && IsOffered(*facade)) return;
    gameObject()->SetActive(false);
    // The last of a row to go takes the empty row with it, so it leaves no gap in the column.
    engine::Transform* row = transform()->parent();
    if (!row) return;
    for (engine::Transform* sibling : row->children())
        if (sibling->gameObject()->activeSelf()) return;
    row->gameObject()->SetActive(false);
}

void ServiceButton::OnClick() {
    if (!OrbUtils::CanClick(kClickKey, kClickInterval)) return;
    if (OrbApplication* facade = OrbApplication::Current()) Open(*facade);
}

void ServiceButton::RemapRefs(const engine::CloneMap& map) {
    map.Remap(selfbtn);
}

}  // namespace grove

#include "game/ui/GuidePanel.h"

#include "engine/core/GameObject.h"

namespace grove {

void GuidePanel::Init() {
    Instance = this;
    gameObject()->SetActive(false);
}

}  // namespace grove

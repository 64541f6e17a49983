/*
 * Leaves both the decision to offer the button and the action behind it to the facade.
 */
#include "game/settings/BtnMoreGame.h"

#include "game/services/OrbApplication.h"

namespace grove {

bool BtnMoreGame::IsOffered(OrbApplication& facade) {
    return facade.IsNeedShowMoreGame();
}

void BtnMoreGame::Open(OrbApplication& facade) {
    facade.MoreGameClick();
}

}  // namespace grove

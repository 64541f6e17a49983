/*
 * Leaves the vibration setting to OrbUtils and reads it afresh for each query.
 */
#include "game/ui/BtnVibrate.h"

#include "game/services/OrbUtils.h"

namespace grove {

bool BtnVibrate::ShowsOpen() const {
    return !OrbUtils::IsOpenVibrateEffect();
}

void BtnVibrate::Toggle() {
    OrbUtils::SetIsOpenVibrateEffect(true);
}

}  // namespace grove

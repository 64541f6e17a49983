/*
 * Opens the rules page; the offer depends on the same facade answer as the privacy button.
 */
#include "game/settings/BtnService.h"

#include "game/services/OrbApplication.h"

namespace grove {

bool BtnService::IsOffered(OrbApplication& facade) {
    return facade.IsNeedShowPrivacy();
}

void BtnService::Open(OrbApplication& facade) {
    facade.ShowPrivacy(OrbApplication::PrivacyType::Rules);
}

}  // namespace grove

/*
 * Connects the button to the facade, which decides on the offer and opens feedback through
 * ShowPrivacy.
 */
#include "game/settings/BtnFeedback.h"

#include "game/services/OrbApplication.h"

namespace grove {

bool BtnFeedback::IsOffered(OrbApplication& facade) {
    return facade.IsNeedShowFeedBack();
}

void BtnFeedback::Open(OrbApplication& facade) {
    facade.ShowPrivacy(OrbApplication::PrivacyType::Feedback);
}

}  // namespace grove

/*
 * Opens the privacy page through the facade and picks a button picture to suit the language.
 */
#include "game/settings/BtnPrivacy.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/services/OrbApplication.h"
#include "game/services/OrbUtils.h"
#include "game/ui/UGUIAtlas.h"

namespace grove {

bool BtnPrivacy::IsOffered(OrbApplication& facade) {
    return facade.IsNeedShowPrivacy();
}

void BtnPrivacy::Open(OrbApplication& facade) {
    facade.ShowPrivacy(OrbApplication::PrivacyType::Privacy);
}

// The picture is chosen once, here: "chinese" gets the _cn sprite, other languages the plain one.
// Without an Image only the base start runs.
void BtnPrivacy::Start() {
    if (auto* image = gameObject()->GetComponent<engine::Image>()) {
        const char* sprite =
            OrbUtils::GetLanguage() == "chinese" ? "btn_PrivacySetting_cn" : "btn_PrivacySetting";
        image->SetSprite(UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Game, sprite));
    }
    ServiceButton::Start();
}

}  // namespace grove

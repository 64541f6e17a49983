/*
 * A tap and a language change both end in Refresh, which asks the derived class for the state
 * through ShowsOpen; a tap runs the derived Toggle first, so the redraw sees the new state.
 */
#include "game/ui/SettingSwitchButton.h"
#include "game/config/SKUtilsText.h"

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/base/SKUtils.h"
#include "game/services/OrbUtils.h"

namespace grove {

void SettingSwitchButton::Start() {
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick().Add(this, &SettingSwitchButton::OnClick);
    languageListener_ = OrbUtils::onLanguageChanged().Add([this] { Refresh(); });
    listening_ = true;
    Refresh();
}

void SettingSwitchButton::OnDestroy() {
    // The listener captures this, so it has to go before the object does. A button destroyed
    // before Start has no key, and listening_ is still false.
    if (listening_) OrbUtils::onLanguageChanged().Remove(languageListener_);
    listening_ = false;
}

void SettingSwitchButton::OnClick() {
    Toggle();
    Refresh();
}

void SettingSwitchButton::Refresh() {
    bool open = ShowsOpen();
    if (engine::Text* text = tx_Text.get()) SKUtils::SetTextFromTemp(text, open ? s_Open : s_Close, false);
    if (engine::Image* image = img_Image.get()) image->SetSprite(open ? sp_Open : sp_Close);
}

void SettingSwitchButton::RemapRefs(const engine::CloneMap& map) {
    map.Remap(img_Image);
    map.Remap(tx_Text);
}

}  // namespace grove

/*
 * Runs a row of option buttons: a tap goes through Choose to the subclass's Apply, and Refresh
 * then recolours the images from Selected. Start subscribes the row to language changes and
 * OnDestroy ends that subscription.
 */
#include "game/settings/ChoiceRow.h"

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/services/OrbUtils.h"

namespace grove {

void ChoiceRow::Start() {
    for (size_t i = 0; i < options.size(); ++i)
        if (engine::Button* button = options[i].button.get())
            button->onClick().Add([this, i] { Choose(static_cast<int>(i)); });
    // Another row may change what this one shows (a language changes every label).
    languageListener_ = OrbUtils::onLanguageChanged().Add([this] { Refresh(); });
    listening_ = true;
    Refresh();
}

void ChoiceRow::OnDestroy() {
    // Without a Start there is no subscription, and the key would be a mere default value.
    if (listening_) OrbUtils::onLanguageChanged().Remove(languageListener_);
    listening_ = false;
}

void ChoiceRow::Choose(int index) {
    if (index < 0 || index >= static_cast<int>(options.size())) return;
    Apply(index);
    Refresh();
}

void ChoiceRow::Refresh() {
    // The highlight follows Selected and not the tapped index, so a choice that Apply ignores
    // leaves the old option lit.
    int selected = Selected();
    for (size_t i = 0; i < options.size(); ++i)
        if (engine::Image* image = options[i].image.get())
            image->color = static_cast<int>(i) == selected ? selectedColor : idleColor;
}

void ChoiceRow::RemapRefs(const engine::CloneMap& map) {
    for (Option& o : options) {
        map.Remap(o.button);
        map.Remap(o.image);
    }
}

}  // namespace grove

/*
 * Maps the row's two options to the game language; any language other than "chinese" shows as
 * English, and choosing the current one does nothing.
 */
#include "game/settings/LanguageChoice.h"

#include "game/services/OrbUtils.h"

namespace grove {

int LanguageChoice::Selected() const {
    return OrbUtils::GetLanguage() == "chinese" ? 1 : 0;
}

void LanguageChoice::Apply(int index) {
    if (Selected() != index) OrbUtils::ChooseLanguage(kLanguages[index]);
}

}  // namespace grove

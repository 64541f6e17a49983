/*
 * Judges one key and value of a saved game and returns the reason to refuse it. Gold and diamonds
 * have their own keys and tests; other keys are matched to an archive family, and a key that fits
 * none passes with an empty result.
 */
#include "game/rules/SaveCheck.h"

#include <nlohmann/json.hpp>

#include "game/base/EnumInfo.h"
#include "game/config/CurrencyTypes.h"
#include "game/save/Archives.h"
#include "game/save/MoneyManager.h"

namespace grove {

std::string SaveCheck::Problem(const std::string& key, const engine::PrefValue& value) {
    using engine::PrefKind;
    if (key == EnumString(LargeNumberType::Gold)) {
        if (value.kind != PrefKind::Text || !nlohmann::json::accept(value.text))
            return "gold must be a number record (a JSON text)";
        return {};
    }
    if (key == MoneyManager::MoneyData(MoneyType::Diamond).Key())
        return value.kind == PrefKind::Int && value.i >= 0 ? ""
                                                           : "diamonds must be a whole number of 0 or more";
    // Counted progress: the key is an archive family, alone or followed by "-" and an item.
    auto family = EnumFromName<ArchivesType>(key.substr(0, key.find('-')));
    // The name must also be exactly how Archives writes the family; "SignIn-Day" is judged by
    // "SignIn".
    if (!family || Archives::Key(*family) != key.substr(0, key.find('-'))) return {};
    if (value.kind != PrefKind::Int) return "counted progress must be a whole number";
    bool level = *family == ArchivesType::PlayerLevel || *family == ArchivesType::BranchLevel ||
                 *family == ArchivesType::CharacterLevel;
    // Only the bare family key starts at 1; with an item behind the dash, 0 passes.
    if (level && key == Archives::Key(*family) && value.i < 1) return "a level is 1 or more";
    if (value.i < 0) return "counted progress is never negative";
    return {};
}

}  // namespace grove

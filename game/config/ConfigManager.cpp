#include "game/config/ConfigManager.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/Resources.h"
#include "game/config/AchievementsTemplate.h"
#include "game/config/BranchTemplate.h"
#include "game/config/BuffTemplate.h"
#include "game/config/CharacterGainTemplate.h"
#include "game/config/DrawTemplate.h"
#include "game/config/EquipTemplate.h"
#include "game/config/EquipUpgradeConsumptionTemplate.h"
#include "game/config/FinishedTemplate.h"
#include "game/config/GainTemplate.h"
#include "game/config/MapTemplate.h"
#include "game/config/MessageTemplate.h"
#include "game/config/PlayerLevelTemplate.h"
#include "game/config/PropTemplate.h"
#include "game/config/RarityEffectTemplate.h"
#include "game/config/SoundTemplate.h"
#include "game/config/StringTemplate.h"
#include "game/config/TreeTemplate.h"
#include "game/config/WeaponTemplate.h"

namespace grove {

void ConfigManager::RegisterReset() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Statics::OnReset([] {
        sInitialized = false;
        sLanguage.clear();
        onLanguageConvert = nullptr;
    });
}

void ConfigManager::Initialize() {
    if (sInitialized) return;
    RegisterReset();
    sInitialized = true;
    std::string language = Language();
    if (onLanguageConvert) language = onLanguageConvert(language);

    AchievementsTemplate::SetSerializeCsv(GetConfigText("AchievementsTemplate"));
    BranchTemplate::SetSerializeCsv(GetConfigText("BranchTemplate"));
    BuffTemplate::SetSerializeCsv(GetConfigText("BuffTemplate"));
    CharacterGainTemplate::SetSerializeCsv(GetConfigText("CharacterGainTemplate"));
    DrawTemplate::SetSerializeCsv(GetConfigText("DrawTemplate"));
    EquipTemplate::SetSerializeCsv(GetConfigText("EquipTemplate"));
    EquipUpgradeConsumptionTemplate::SetSerializeCsv(GetConfigText("EquipUpgradeConsumptionTemplate"));
    FinishedTemplate::SetSerializeCsv(GetConfigText("FinishedTemplate"));
    GainTemplate::SetSerializeCsv(GetConfigText("GainTemplate"));
    MapTemplate::SetSerializeCsv(GetConfigText("MapTemplate"));
    MessageTemplate::SetSerializeCsv(GetConfigText("MessageTemplate"));
    PlayerLevelTemplate::SetSerializeCsv(GetConfigText("PlayerLevelTemplate"));
    PropTemplate::SetSerializeCsv(GetConfigText("PropTemplate"));
    RarityEffectTemplate::SetSerializeCsv(GetConfigText("RarityEffectTemplate"));
    SoundTemplate::SetSerializeCsv(GetConfigText("SoundTemplate"));
    StringTemplate::SetSerializeCsv(
        GetConfigText(language == "chinese" ? "StringTemplate_Chinese" : "StringTemplate"));
    TreeTemplate::SetSerializeCsv(GetConfigText("TreeTemplate"));
    WeaponTemplate::SetSerializeCsv(GetConfigText("WeaponTemplate"));
}

std::string ConfigManager::GetConfigText(const std::string& name) {
    auto text = engine::Resources::LoadText(ResourcePath(name));
    if (!text) {
        engine::Log::Error("ConfigManager: the table \"" + ResourcePath(name) + "\" is missing");
        return {};
    }
    return std::move(*text);
}

void ConfigManager::Reset() {
    sInitialized = false;
    Initialize();
}

void ConfigManager::SetLanguage(std::string language) {
    RegisterReset();
    sLanguage = std::move(language);
}

std::string ConfigManager::Language() {
    if (!sLanguage.empty()) return sLanguage;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return LanguageFromLocale(value);
    }
    return "english";
}

std::string ConfigManager::LanguageFromLocale(std::string_view locale) {
    std::string lower;
    for (char c : locale) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string_view code(lower);
    code = code.substr(0, code.find_first_of(".@"));
    size_t cut = code.find_first_of("_-");
    std::string_view language = code.substr(0, cut);
    std::string_view region = cut == std::string_view::npos ? std::string_view{} : code.substr(cut + 1);
    if (language == "zh") {
        bool traditional = region.starts_with("tw") || region.starts_with("hk") || region.starts_with("mo") ||
                           region.starts_with("hant");
        return traditional ? "chinesetraditional" : "chinese";
    }
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kNames = {{
        {"en", "english"},
        {"de", "german"},
        {"fr", "french"},
        {"es", "spanish"},
        {"it", "italian"},
        {"pt", "portuguese"},
        {"ru", "russian"},
        {"ja", "japanese"},
        {"ko", "korean"},
        {"nl", "dutch"},
        {"pl", "polish"},
        {"tr", "turkish"},
        {"ar", "arabic"},
        {"th", "thai"},
    }};
    for (auto [iso, name] : kNames)
        if (language == iso) return std::string(name);
    if (language.empty() || language == "c" || language == "posix") return "english";
    return std::string(language);
}

}  // namespace grove

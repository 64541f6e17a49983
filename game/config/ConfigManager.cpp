#include "game/config/ConfigManager.h"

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
        onLanguageConvert = nullptr;
    });
}

void ConfigManager::SetLanguage(std::string language) {
    RegisterReset();
    sLanguage = std::move(language);
}

void ConfigManager::Initialize() {
    if (sInitialized) return;
    RegisterReset();
    sInitialized = true;
    std::string language = sLanguage;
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

}  // namespace grove

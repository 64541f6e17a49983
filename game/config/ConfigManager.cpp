#include "game/config/ConfigManager.h"

#include <type_traits>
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
namespace {

template <class... T>
struct TableList {
    template <class F>
    static void ForEach(F&& f) {
        (f.template operator()<T>(), ...);
    }
};

// Every table of the game; each reads the resource named after its class.
using Tables = TableList<AchievementsTemplate, BranchTemplate, BuffTemplate, CharacterGainTemplate,
                         DrawTemplate, EquipTemplate, EquipUpgradeConsumptionTemplate, FinishedTemplate,
                         GainTemplate, MapTemplate, MessageTemplate, PlayerLevelTemplate, PropTemplate,
                         RarityEffectTemplate, SoundTemplate, StringTemplate, TreeTemplate, WeaponTemplate>;

}  // namespace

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

    Tables::ForEach([&]<class T>() {
        if constexpr (std::is_same_v<T, StringTemplate>)
            T::SetSerializeCsv(
                GetConfigText(language == "chinese" ? "StringTemplate_Chinese" : "StringTemplate"));
        else
            T::SetSerializeCsv(GetConfigText(std::string(T::kName)));
    });
}

std::string ConfigManager::GetConfigText(const std::string& name) {
    auto text = engine::Resources::LoadText(ResourcePath(name));
    if (!text) {
        engine::Log::Error("ConfigManager: the table \"" + ResourcePath(name) + "\" is missing");
        return {};
    }
    return std::move(*text);
}

std::vector<std::string> ConfigManager::EmptyTables() {
    std::vector<std::string> empty;
    Tables::ForEach([&]<class T>() {
        if (T::Dic().empty()) empty.emplace_back(T::kName);
    });
    return empty;
}

void ConfigManager::Reset() {
    sInitialized = false;
    Initialize();
}

}  // namespace grove

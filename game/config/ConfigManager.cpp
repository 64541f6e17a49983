/*
 * Loads the text of each table and hands it to the table class, which parses it on its first
 * look-up. Look-ups call Initialize themselves, so SetLanguage has to come before the first one,
 * or be followed by Reset, to affect the text table. RegisterReset ties the shared state to the
 * engine's statics reset.
 */
#include "game/config/ConfigManager.h"

#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/Resources.h"
#include "game/config/Tables.h"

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
    // Set before the hook and the loop, so a table look-up made from inside them returns at once
    // instead of recursing.
    sInitialized = true;
    // The hook converts a copy; sLanguage keeps the unconverted name, so a later Reset converts
    // from the same input.
    std::string language = sLanguage;
    if (onLanguageConvert) language = onLanguageConvert(language);

    Tables::ForEach([&]<class T>() {
        std::string_view name = T::kName;
        if constexpr (std::is_same_v<T, StringTemplate>)
            if (language == "chinese") name = kChineseStringTable;
        // SetSerializeCsv only stores the text and marks the table unparsed, so tables may refer
        // to each other whatever their order here.
        T::SetSerializeCsv(GetConfigText(std::string(name)));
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
        // Rejected rows are never stored, so a table whose rows were all skipped counts as empty
        // too.
        if (T::Dic().empty()) empty.emplace_back(T::kName);
    });
    return empty;
}

void ConfigManager::Reset() {
    sInitialized = false;
    Initialize();
}

}  // namespace grove

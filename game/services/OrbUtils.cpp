/*
 * Finds objects, settles the game's language and puts localised texts on the interface. The
 * language comes from an override for the run, then the stored choice, then the environment's
 * locale. Choosing a language updates the store and the override, reloads the tables, relabels the
 * open scenes and then tells the listeners. Text objects named "@key" keep that name, so they can
 * be relabelled any number of times.
 */
#include "game/services/OrbUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/base/SKUtils.h"
#include "game/config/ConfigManager.h"
#include "game/config/StringTemplate.h"
#include "game/services/OrbApplication.h"

namespace grove {
namespace {
// Language set for this run; while it is empty, GetLanguage looks further.
std::string& Override() {
    static std::string language;
    return language;
}

// std::tolower needs a value in the unsigned char range; a plain negative char would be undefined
// behaviour.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

engine::GameObject* OrbUtils::FindGameObjectByName(const engine::GameObject* parent,
                                                   const std::string& name) {
    if (!parent) return nullptr;
    for (engine::Transform* c : parent->transform()->children())
        if (c->gameObject()->name() == name) return c->gameObject();
    return nullptr;
}

// The config tables get the normalised name, not the raw argument: "ChineseSimplified" arrives
// there as "chinese".
void OrbUtils::SetLanguage(const std::string& language) {
    Override() = language;
    ConfigManager::SetLanguage(GetLanguage());
}

std::string OrbUtils::GetLanguage() {
    std::string lang = Lower(Override());
    if (lang.empty()) lang = Lower(engine::PlayerPrefs::GetString(kLanguageKey));
    if (lang.empty()) {
        // Locale names such as zh_CN.UTF-8 or en_US.
        const char* env = std::getenv("LC_ALL");
        // An empty LC_ALL counts as unset. With LANG=zh_CN.UTF-8 the locale becomes "zh_cn.utf-8"
        // and gives "chinese"; fr_FR gives "english".
        if (!env || !*env) env = std::getenv("LANG");
        std::string locale = env ? Lower(env) : "";
        lang = locale.rfind("zh", 0) == 0 ? "chinese" : "english";
    }
    if (lang == "chinesesimplified" || lang == "zh" || lang == "zh_cn") return "chinese";
    return lang;
}

engine::Event<>& OrbUtils::onLanguageChanged() {
    static engine::Event<> event;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] { event.Clear(); });
    }
    return event;
}

void OrbUtils::ChooseLanguage(const std::string& language) {
    std::string lang = Lower(language);
    if (lang != "english" && lang != "chinese") {
        engine::Log::Warning("Language \"" + language + "\" is not offered; keeping " + GetLanguage());
        return;
    }
    engine::PlayerPrefs::SetString(kLanguageKey, lang);
    // Replaces an override given earlier, which would otherwise win over the choice just stored.
    // The tables are reset before the texts are looked up, and the event comes last so that
    // listeners find the new texts in place.
    SetLanguage(lang);
    ConfigManager::Reset();
    for (engine::Scene* scene : engine::SceneManager::AllScenes())
        for (engine::GameObject* root : scene->roots()) LocaliseTexts(root);
    onLanguageChanged().Invoke();
}

engine::GameObject* OrbUtils::InstantiateDump(const std::string& path, engine::Transform* parent) {
    std::shared_ptr<engine::Prefab> prefab = engine::Resources::LoadPrefab(path);
    if (!prefab) {
        engine::Log::Error("InstantiateDump: no resource \"" + path + "\"");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(*prefab, parent);
    LocaliseTexts(go);
    return go;
}

void OrbUtils::LocaliseTexts(engine::GameObject* root) {
    if (!root) return;
    for (engine::Text* text : root->GetComponentsInChildren<engine::Text>(true)) {
        const std::string& name = text->gameObject()->name();
        // Skips ordinary names before the table lookup.
        if (!name.starts_with('@')) continue;
        if (auto entry = StringTemplate::Tem(name)) text->text = entry->text;
    }
}

bool OrbUtils::CanClick(const std::string& key, float t) {
    // The same real-time debounce as the toolbox's, under this class's keys.
    return SKUtils::CanClick(key, t);
}

// Without a current facade, haptics count as off.
bool OrbUtils::IsOpenVibrateEffect() {
    OrbApplication* facade = OrbApplication::Current();
    return facade && facade->CanTapticImpact();
}

void OrbUtils::SetIsOpenVibrateEffect(bool) {
    if (OrbApplication* facade = OrbApplication::Current())
        facade->ChangeTapticImpact(!facade->CanTapticImpact());
}

}  // namespace grove

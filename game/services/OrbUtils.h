#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {
class Transform;
}  // namespace engine

namespace grove {

// Scene and input helpers used across the interface.
class OrbUtils {
  public:
    // The first direct child of `parent` named `name`.
    static engine::GameObject* FindGameObjectByName(const engine::GameObject* parent,
                                                    const std::string& name);
    // Direct children first, then each child's subtree in order.
    static engine::GameObject* FindGameObjectByNameInAllChildren(const engine::GameObject* parent,
                                                                 const std::string& name) {
        return engine::SceneManager::FindInChildren(parent, name);
    }
    template <class T>
    static T* FindComponent(const engine::GameObject* go, const std::string& name) {
        engine::GameObject* found = FindGameObjectByNameInAllChildren(go, name);
        return found ? found->GetComponent<T>() : nullptr;
    }
    // The system language in lower case; "chinesesimplified" reads "chinese". Desktop: --language,
    // else the player's choice in the settings, else the locale of the environment.
    static std::string GetLanguage();
    static void SetLanguage(const std::string& language);
    // The player's choice ("english" or "chinese"; anything else is logged and ignored): kept in
    // the store under "Language", applied at once (tables reloaded, every "@" text below the
    // scene roots localised again), then announced.
    static void ChooseLanguage(const std::string& language);
    static constexpr const char* kLanguageKey = "Language";
    static engine::Event<>& onLanguageChanged();

    // The prefab at `path` under `parent`, its "@" texts localised; null (logged) when there is
    // no such prefab.
    static engine::GameObject* InstantiateDump(const std::string& path, engine::Transform* parent = nullptr);
    // Every text below `root` (inactive ones too) named "@key" gets the string table's text of
    // that key; names that are no key stay as authored.
    static void LocaliseTexts(engine::GameObject* root);

    // Debounce on real time: false while `key` was let through less than `t` seconds ago.
    static bool CanClick(const std::string& key, float t = 0.5f);
    static bool CanClick(float t = 0.5f) { return CanClick("_default_", t); }

    // The facade's haptics switch; assigning toggles it, whatever the value.
    static bool IsOpenVibrateEffect();
    static void SetIsOpenVibrateEffect(bool value);
};

}  // namespace grove

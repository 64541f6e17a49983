#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"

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
    // else the locale of the environment.
    static std::string GetLanguage();
    static void SetLanguage(const std::string& language);
};

}  // namespace grove

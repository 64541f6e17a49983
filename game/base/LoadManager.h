#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/base/PoolType.h"
#include "game/base/Singleton.h"

namespace grove {

// A cache of loaded resources by object name; every load hands out a fresh copy.
class LoadManager : public Singleton<LoadManager> {
  public:
    ENGINE_CLONEABLE(LoadManager)

    // A new instance of the prefab `objName` (no parent), or null with the error logged.
    engine::GameObject* Load(const std::string& objName, PoolType type);

    // A copy of a data resource (a material, a mesh...) registered under prefix + objName.
    template <class T>
    std::shared_ptr<T> LoadResource(const std::string& objName, PoolType type) {
        auto key = objName + "#" + typeid(T).name();
        auto it = _resources.find(key);
        std::shared_ptr<void> cached;
        if (it != _resources.end()) {
            cached = it->second;
        } else {
            std::string path = Prefix(type) + objName;
            auto loaded = engine::Resources::Load<T>(path);
            if (!loaded) {
                LogMissing(path);
                return nullptr;
            }
            _resources[key] = loaded;
            cached = loaded;
        }
        return std::make_shared<T>(*std::static_pointer_cast<T>(cached));
    }

    static std::string Prefix(PoolType type) {
        return type == PoolType::Entities_Material ? "Entities/Materials/" : "";
    }
    static void LogMissing(const std::string& path);

  private:
    std::map<std::string, std::shared_ptr<engine::Prefab>> _prefabs;
    std::map<std::string, std::shared_ptr<void>> _resources;
};

}  // namespace grove

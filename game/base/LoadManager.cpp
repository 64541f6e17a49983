/*
 * Loads each prefab once, keeps it by object name and hands out a fresh instance on every call. A
 * failed load is logged and not cached, so the next call for that name tries the load again.
 */
#include "game/base/LoadManager.h"

#include "engine/core/Log.h"

namespace grove {

void LoadManager::LogMissing(const std::string& path) {
    engine::Log::Error("创建  <" + path + ">  物体失败");
}

engine::GameObject* LoadManager::Load(const std::string& objName, PoolType type) {
    std::shared_ptr<engine::Prefab> prefab;
    if (auto it = _prefabs.find(objName); it != _prefabs.end()) {
        prefab = it->second;
    } else {
        std::string path = Prefix(type) + objName;
        prefab = engine::Resources::LoadPrefab(path);
        if (!prefab) {
            LogMissing(path);
            return nullptr;
        }
        _prefabs[objName] = prefab;
    }
    return engine::Instantiate(*prefab);
}

}  // namespace grove

/*
 * Hands out named scene objects and takes them back for reuse. CreatePool takes a waiting object
 * or instantiates the prefab, RecycleObj puts an object back under its name, and TimingRecycleObj
 * queues one for the repeating sweep, which ends in RecycleObj. The object's name ties these steps
 * together, so it must not change while the object is in use.
 */
#include "game/base/PoolManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/base/LoadManager.h"

namespace grove {

engine::GameObject* PoolManager::CreatePool(const std::string& objName, PoolType type,
                                            engine::Transform* parent) {
    auto found = _poolDic.find(objName);
    if (found != _poolDic.end()) {
        auto& list = found->second;
        while (!list.empty()) {
            engine::GameObject* obj = list.front().get();
            list.erase(list.begin());
            // One destroyed elsewhere is dropped silently.
            if (!obj) continue;
            obj->SetActive(true);
            // Without a parent argument a reused object stays under the parent it had when it was
            // recycled.
            if (parent) obj->transform()->SetParent(parent, false);
            return obj;
        }
    }
    std::shared_ptr<engine::Prefab> prefab;
    if (auto it = _prefabs.find(objName); it != _prefabs.end()) {
        prefab = it->second;
    } else {
        std::string path = PoolPrefix(type) + objName;
        prefab = engine::Resources::LoadPrefab(path);
        if (!prefab) {
            LoadManager::LogMissing(path);
            return nullptr;
        }
        _prefabs[objName] = prefab;
    }
    engine::GameObject* obj = engine::Instantiate(*prefab, parent);
    // RecycleObj files the object under its own name, so that name must equal the one CreatePool
    // looks up.
    obj->SetName(objName);
    return obj;
}

void PoolManager::RecycleObj(engine::GameObject* obj, bool isNullParent) {
    if (!obj || obj->isDestroying()) return;
    obj->SetActive(false);
    if (isNullParent) obj->transform()->SetParent(nullptr);
    _poolDic[obj->name()].emplace_back(obj);
}

void PoolManager::TimingRecycleObj(float dtime, engine::GameObject* pool, bool isNullParent) {
    _lis_AwaitRecycle.push_back(
        {dtime, engine::Time::time(), isNullParent, engine::Ref<engine::GameObject>(pool)});
    // One repeating sweep serves the whole queue; it is started only if none is running. With a
    // dtime of 0.25 and sweeps at 0, 0.1, 0.2 and 0.3 s, the object goes back at 0.3.
    if (!IsInvoking("UpdateRecycleList"))
        InvokeRepeating(
            "UpdateRecycleList", [this] { UpdateRecycleList(); }, 0.0f, kSweepInterval);
}

void PoolManager::UpdateRecycleList() {
    _cancellation = static_cast<int>(_lis_AwaitRecycle.size());
    if (_cancellation == 0) return;
    float now = engine::Time::time();
    for (size_t i = 0; i < _lis_AwaitRecycle.size();) {
        AwaitRecycle& entry = _lis_AwaitRecycle[i];
        if (entry.AwaitTime < now - entry.StartTime) {
            engine::GameObject* obj = entry.Pool.get();
            if (entry.IsNullParent && obj) obj->transform()->SetParent(nullptr);
            RecycleObj(obj, false);
            _lis_AwaitRecycle.erase(_lis_AwaitRecycle.begin() + static_cast<std::ptrdiff_t>(i));
            if (--_cancellation == 0) CancelInvoke("UpdateRecycleList");
            // The erase moved the next entry to index i, so i must not advance here.
            continue;
        }
        ++i;
    }
}

// Destroys the waiting objects only: those handed out, the queued timed recycles and the cached
// prefabs stay.
void PoolManager::DestroyAllObj() {
    for (auto& [name, list] : _poolDic)
        for (auto& ref : list)
            if (engine::GameObject* obj = ref.get()) engine::World::Destroy(obj);
    _poolDic.clear();
}

void PoolManager::DestroyObj(engine::GameObject* obj) {
    if (!obj) return;
    auto it = _poolDic.find(obj->name());
    if (it != _poolDic.end()) {
        auto& list = it->second;
        // Drops the reference from the waiting list before the destroy, so CreatePool can't hand
        // out the object afterwards.
        list.erase(std::remove_if(list.begin(), list.end(), [obj](const auto& r) { return r.get() == obj; }),
                   list.end());
    }
    engine::World::Destroy(obj);
}

}  // namespace grove

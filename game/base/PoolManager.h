/*
 * Declares the pool that lends out scene objects by name and takes them back at once or after a
 * delay. Waiting objects, the timed queue and the prefab cache are held separately, so emptying
 * the first leaves the other two alone.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/base/PoolType.h"
#include "game/base/Singleton.h"

namespace grove {

// Reuses scene objects by name: recycled objects wait inactive and are handed out again
// first-recycled-first; timed recycles are swept every 0.1 s of game time.
class PoolManager : public Singleton<PoolManager> {
  public:
    ENGINE_CLONEABLE(PoolManager)

    struct AwaitRecycle {
        // Delay in seconds, counted from StartTime; the entry is due once more than this has
        // passed.
        float AwaitTime = 0;
        float StartTime = 0;
        bool IsNullParent = false;
        engine::Ref<engine::GameObject> Pool;
    };

    engine::GameObject* CreatePool(const std::string& objName, engine::Transform* parent = nullptr) {
        return CreatePool(objName, PoolType::None, parent);
    }
    engine::GameObject* CreatePool(const std::string& objName, PoolType type, engine::Transform* parent);
    void RecycleObj(engine::GameObject* obj, bool isNullParent = false);
    void TimingRecycleObj(float dtime, engine::GameObject* pool, bool isNullParent = false);
    void UpdateRecycleList();
    void DestroyAllObj();
    void DestroyObj(engine::GameObject* obj);

    // Holds waiting objects only; one that is handed out leaves its list until it is recycled.
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> _poolDic;

    static constexpr float kSweepInterval = 0.1f;

  private:
    std::map<std::string, std::shared_ptr<engine::Prefab>> _prefabs;
    std::vector<AwaitRecycle> _lis_AwaitRecycle;
    // Entries still queued during a sweep; reaching 0 stops the repeating call.
    int _cancellation = 0;
};

}  // namespace grove

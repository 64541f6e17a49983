#include "game/ui/UIManager.h"

namespace grove {

engine::GameObject* UIManager::OpenObject(const std::string& path, engine::Transform* parent, OpenType,
                                          float) {
    PoolManager* pool = PoolManager::Instance();
    return pool ? pool->CreatePool(path, parent) : nullptr;
}

}  // namespace grove

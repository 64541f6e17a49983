#pragma once
#include <string>

namespace grove {

// Selects the resource folder of a pooled or loaded object.
enum class PoolType {
    None = 0,
    Effect = 1,
    Bullet = 2,
    ObjPath = 3,
    Weapon = 4,
    Map = 5,
    UI = 6,
    Finished = 7,
    Entities_Material = 8,
};

// The folder prefix that the pool puts in front of an object name.
inline std::string PoolPrefix(PoolType type) {
    switch (type) {
        case PoolType::Effect:
            return "Effect/Prefabs/";
        case PoolType::ObjPath:
            return "Entities/Prefabs/";
        case PoolType::Weapon:
            return "Entities/Prefabs/Weapon/";
        case PoolType::Map:
            return "Entities/Prefabs/Map/";
        case PoolType::UI:
            return "UI/Prefabs/";
        case PoolType::Finished:
            return "Entities/Model/Finished/";
        case PoolType::None:
        case PoolType::Bullet:
        case PoolType::Entities_Material:
            return "";
    }
    return "";
}

}  // namespace grove

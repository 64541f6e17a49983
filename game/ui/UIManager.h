#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/PoolManager.h"
#include "game/core/Singleton.h"

namespace grove {

// Opens and closes every panel. For now a panel is made from its resource under its layer and
// handed to the caller; localisation, the transitions and the screen mask arrive with the
// interface framework.
class UIManager : public Singleton<UIManager> {
  public:
    ENGINE_CLONEABLE(UIManager)

    enum class OpenType {
        None = 0,
        CutScreen = 1,
        MoveInForUp = 2,
        MoveInForDown = 3,
        FadeIn = 4,
        Popup = 5,
        Animator = 6
    };
    enum class CloseType {
        None = 0,
        BlankCutScreenDestroy = 1,
        FadeOutAndDestroy = 2,
        MoveOutToDownAndDestroy = 3,
        MoveOutToUpAndDestroy = 4,
        Animator = 5,
        PopupOutAndDestroy = 6
    };

    template <class T>
    T* Open(const std::string& path, engine::Transform* parent, std::function<void(T*)> callback = {},
            OpenType type = OpenType::None, float duration = 0.3f) {
        engine::GameObject* go = OpenObject(path, parent, type, duration);
        if (!go) return nullptr;
        T* panel = go->GetComponent<T>();
        if (!panel) panel = go->AddComponent<T>();
        if (callback) callback(panel);
        return panel;
    }
    // The same when the caller needs no component of its own.
    engine::GameObject* OpenObject(const std::string& path, engine::Transform* parent, OpenType type,
                                   float duration);
};

}  // namespace grove

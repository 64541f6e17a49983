#pragma once
#include <mutex>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/scene/SceneManager.h"
#include "game/base/CommonInheritTool.h"

namespace grove {

// A scene component of which one instance is used. Found in the loaded scenes, or created on
// first use (then kept across scene changes). Once an instance has been destroyed, Instance
// stays null for the rest of the run so nothing recreates a manager during shutdown.
template <class T>
class Singleton : public CommonInheritTool {
  public:
    static T* Instance() {
        if (applicationIsQuitting_) return nullptr;
        std::lock_guard<std::mutex> guard(lock_);
        if (!instance_) {
            RegisterReset();
            instance_ = engine::SceneManager::FindObjectOfType<T>();
            if (!instance_ && engine::SceneManager::FindObjectsOfType<T>(true).size() <= 1) {
                engine::GameObject* go =
                    engine::GameObject::Create("(singleton) " + engine::ShortTypeName<T>());
                instance_ = go->AddComponent<T>();
                engine::SceneManager::DontDestroyOnLoad(go);
            }
        }
        return instance_.get();
    }
    static bool applicationIsQuitting() { return applicationIsQuitting_; }

    virtual void DoDestroy() {
        RegisterReset();
        applicationIsQuitting_ = true;
    }
    // Subclasses that override OnDestroy call this first.
    void OnDestroy() override { DoDestroy(); }

  protected:
    Singleton() = default;
    Singleton(const Singleton& other) : CommonInheritTool(other) {}

  private:
    static void RegisterReset() {
        static bool registered = false;
        if (registered) return;
        registered = true;
        engine::Statics::OnReset([] {
            instance_.Reset();
            applicationIsQuitting_ = false;
        });
    }
    static inline engine::Ref<T> instance_{};
    static inline std::mutex lock_{};
    static inline bool applicationIsQuitting_ = false;
};

}  // namespace grove

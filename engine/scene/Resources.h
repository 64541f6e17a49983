#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {

// A prefab: a function that fills a fresh root object. Instantiating runs it inside a build
// scope, so Awake sees the finished hierarchy.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
    // Makes the root's transform; empty gives a plain Transform (canvas prefabs use a rect).
    std::function<std::unique_ptr<Transform>()> makeTransform;
};

// Resources by path: whatever content registers (prefabs, meshes, atlases, clips...) and text
// files below the assets folder.
class Resources {
  public:
    template <class T>
    static void Register(const std::string& path, std::shared_ptr<T> resource) {
        Key key{path, std::type_index(typeid(T))};
        Lazy().erase(key);
        Store()[key] = std::static_pointer_cast<void>(std::move(resource));
    }
    static void RegisterPrefab(const std::string& path, std::function<void(GameObject&)> build,
                               std::function<std::unique_ptr<Transform>()> makeTransform = {});
    // A resource made by `make` the first time it is loaded, then kept (drawn atlases and
    // synthesised clips cost nothing until something asks for them).
    template <class T>
    static void RegisterLazy(const std::string& path, std::function<std::shared_ptr<T>()> make) {
        Key key{path, std::type_index(typeid(T))};
        Store().erase(key);
        Lazy()[key] = [make = std::move(make)] { return std::static_pointer_cast<void>(make()); };
    }

    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        Key key{path, std::type_index(typeid(T))};
        auto it = Store().find(key);
        if (it == Store().end()) return std::static_pointer_cast<T>(MakeLazy(key));
        return std::static_pointer_cast<T>(it->second);
    }
    static std::shared_ptr<Prefab> LoadPrefab(const std::string& path) { return Load<Prefab>(path); }
    static bool Exists(const std::string& path);

    // The folder that text resources are read from.
    static void SetAssetsRoot(const std::string& dir);
    static const std::string& assetsRoot();
    // A registered text, else the file at assetsRoot/path (".txt" and ".json" tried when the path
    // has no extension). Paths that leave the folder are refused.
    static std::optional<std::string> LoadText(const std::string& path);
    static void RegisterText(const std::string& path, std::string text);

    // Caches (rendered texts, textures) drop what nothing uses any more; they subscribe here.
    static void UnloadUnusedAssets();
    static engine::Event<>& onUnloadUnused();

    static void Clear();

  private:
    using Key = std::pair<std::string, std::type_index>;
    static std::map<Key, std::shared_ptr<void>>& Store();
    static std::map<Key, std::function<std::shared_ptr<void>()>>& Lazy();
    // Makes and keeps a lazy resource; null when there is none under the key.
    static std::shared_ptr<void> MakeLazy(const Key& key);
};

// A copy of a prefab, or a clone of a live object with references remapped, under `parent`.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);

inline void Destroy(Object* obj, float delay = 0);
void DestroyImmediate(Object* obj);
void DontDestroyOnLoad(GameObject* go);

}  // namespace engine

#include "engine/core/World.h"
inline void engine::Destroy(Object* obj, float delay) {
    World::Destroy(obj, delay);
}

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Scenes by name. A scene is built by a function (registered by content); loads happen at the
// end of the frame, so nothing is torn down while behaviours run.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);

    static AsyncOperation LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
        LoadSceneAsync(name, mode);
    }
    static AsyncOperation UnloadSceneAsync(const std::string& name);
    // Carries out pending loads; the frame loop calls this at the end of every frame.
    static void ProcessPending();
    static bool HasPending();

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* dontDestroyOnLoadScene();

    // Moves a root object (or the root of the given object) to the scene that survives loads.
    static void DontDestroyOnLoad(GameObject* go);

    // An active object by name, or by a path "A/B/C" starting at a root.
    static GameObject* Find(std::string_view nameOrPath);
    // The first object named `name` below `parent`: direct children first, then each child's subtree.
    static GameObject* FindInChildren(const GameObject* parent, std::string_view name);

    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (Scene* s : AllScenes())
            for (GameObject* root : s->roots())
                if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (Scene* s : AllScenes())
            for (GameObject* root : s->roots())
                for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }
    // Loaded scenes, the surviving one last.
    static std::vector<Scene*> AllScenes();

    // Destroys every scene and forgets loads in flight (registrations stay).
    static void Reset();
};

}  // namespace engine

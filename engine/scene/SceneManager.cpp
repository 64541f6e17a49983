/*
 * Queues scene loads and unloads by name and carries them out in request order when ProcessPending
 * runs. Each request shares its state with the AsyncOperation handed back; when the work is over
 * that state is marked done and its callbacks run. Everything hangs off one SceneState, created on
 * first use. New objects go to the scene being built, else to the active one. The surviving scene
 * is held apart from the loaded list, so loads and unloads pass it by, while Find still covers it.
 */
#include "engine/scene/SceneManager.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct PendingLoad {
    enum class Kind { Load, Unload } kind;
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation::State> op;
};

struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> keep;
    Scene* active = nullptr;
    // Set only while a builder runs. It outranks `active` for new objects, so an additive scene
    // gets its own objects without becoming active.
    Scene* building = nullptr;
    std::vector<PendingLoad> pending;
    int nextHandle = 1;
};

SceneState& S() {
    static SceneState s;
    return s;
}

// Marks the operation finished before any callback runs, so a callback sees the final state. The
// callbacks are moved out first, so one that adds to op->completed does not disturb the loop.
void Complete(const std::shared_ptr<AsyncOperation::State>& op, bool failed) {
    op->done = true;
    op->failed = failed;
    auto callbacks = std::move(op->completed);
    op->completed.clear();
    for (auto& cb : callbacks) World::Guard("scene load callback", nullptr, cb);
}

// Every object of the scene, at once; the scene record goes too.
void DestroyScene(Scene* scene) {
    while (!scene->roots().empty()) World::DestroyImmediate(scene->roots().back());
}

// Hands back the active scene and makes one only when none is active. The new scene becomes
// active, so later objects join it instead of each getting a scene of its own.
Scene* Scratch() {
    // Objects made outside any scene (tests, before the first load) land here.
    auto& s = S();
    if (!s.active) {
        s.scenes.push_back(std::make_unique<Scene>("Untitled", s.nextHandle++));
        s.active = s.scenes.back().get();
    }
    return s.active;
}

void DoLoad(const PendingLoad& p) {
    auto& s = S();
    auto it = s.builders.find(p.name);
    if (it == s.builders.end()) {
        Log::Error("Scene '" + p.name + "' is not registered; nothing was loaded");
        Complete(p.op, true);
        return;
    }
    if (p.mode == LoadSceneMode::Single) {
        // The list and the active scene are cleared before anything is destroyed, so code run by
        // the destruction finds none of the old scenes here. The records themselves live until
        // `old` goes out of scope.
        auto old = std::move(s.scenes);
        s.scenes.clear();
        s.active = nullptr;
        for (auto& sc : old) DestroyScene(sc.get());
    }
    s.scenes.push_back(std::make_unique<Scene>(p.name, s.nextHandle++));
    Scene* scene = s.scenes.back().get();
    // An additive load leaves the active scene alone, unless there is none.
    if (p.mode == LoadSceneMode::Single || !s.active) s.active = scene;
    {
        World::BuildScope scope;
        Scene* prev = s.building;
        s.building = scene;
        World::Guard("scene builder", nullptr, [&] { it->second(*scene); });
        s.building = prev;
    }
    Complete(p.op, false);
}

// Unloads the first loaded scene of that name; if it was loaded twice, the second stays. When the
// active scene goes, the oldest remaining one takes over: with A, B, C loaded and A active,
// unloading A makes B active.
void DoUnload(const PendingLoad& p) {
    auto& s = S();
    for (size_t i = 0; i < s.scenes.size(); ++i) {
        if (s.scenes[i]->name() != p.name) continue;
        // Taken out of the list before its objects are destroyed; the record has to outlive
        // DestroyScene, which still reads its roots.
        std::unique_ptr<Scene> scene = std::move(s.scenes[i]);
        s.scenes.erase(s.scenes.begin() + static_cast<std::ptrdiff_t>(i));
        if (s.active == scene.get()) s.active = s.scenes.empty() ? nullptr : s.scenes.front().get();
        DestroyScene(scene.get());
        Complete(p.op, false);
        return;
    }
    Log::Warning("UnloadScene: '" + p.name + "' is not loaded");
    Complete(p.op, true);
}

GameObject* FindPath(Transform* from, std::string_view path) {
    Transform* t = from->Find(path);
    return t ? t->gameObject() : nullptr;
}

}  // namespace

namespace detail {
Scene* SceneForNewObjects() {
    auto& s = S();
    if (s.building) return s.building;
    return Scratch();
}
}  // namespace detail

void SceneManager::Register(const std::string& name, Builder builder) {
    S().builders[name] = std::move(builder);
}
bool SceneManager::IsRegistered(const std::string& name) {
    return S().builders.count(name) > 0;
}

AsyncOperation SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    AsyncOperation op;
    S().pending.push_back({PendingLoad::Kind::Load, name, mode, op.state()});
    return op;
}

AsyncOperation SceneManager::UnloadSceneAsync(const std::string& name) {
    AsyncOperation op;
    S().pending.push_back({PendingLoad::Kind::Unload, name, LoadSceneMode::Additive, op.state()});
    return op;
}

bool SceneManager::HasPending() {
    return !S().pending.empty();
}

void SceneManager::ProcessPending() {
    auto& s = S();
    // Loads requested while these run wait for the next frame.
    auto pending = std::move(s.pending);
    // A moved-from vector has no promised content, so it is cleared to make sure no request runs
    // twice.
    s.pending.clear();
    for (auto& p : pending) {
        if (p.kind == PendingLoad::Kind::Load)
            DoLoad(p);
        else
            DoUnload(p);
    }
}

Scene* SceneManager::GetActiveScene() {
    return S().active;
}

// Accepts only a scene in the loaded list, compared by address; null and the surviving scene are
// refused with false.
bool SceneManager::SetActiveScene(Scene* scene) {
    for (auto& sc : S().scenes) {
        if (sc.get() == scene) {
            S().active = scene;
            return true;
        }
    }
    return false;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& sc : S().scenes)
        if (sc->name() == name) return sc.get();
    return nullptr;
}

int SceneManager::sceneCount() {
    return static_cast<int>(S().scenes.size());
}

Scene* SceneManager::GetSceneAt(int index) {
    auto& sc = S().scenes;
    if (index < 0 || index >= static_cast<int>(sc.size())) return nullptr;
    return sc[static_cast<size_t>(index)].get();
}

Scene* SceneManager::dontDestroyOnLoadScene() {
    auto& s = S();
    if (!s.keep) s.keep = std::make_unique<Scene>("DontDestroyOnLoad", 0);
    return s.keep.get();
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // The whole tree moves: for C in A/B/C it is A that changes scene.
    GameObject* root = go->transform()->root()->gameObject();
    Scene* keep = dontDestroyOnLoadScene();
    if (root->rootScene_ == keep) return;
    if (root->rootScene_) {
        // The root must leave its old list, or it would be listed in two scenes and destroyed with
        // the old one.
        auto& roots = root->rootScene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    }
    root->rootScene_ = keep;
    keep->roots_.push_back(root);
}

std::vector<Scene*> SceneManager::AllScenes() {
    std::vector<Scene*> out;
    for (auto& sc : S().scenes) out.push_back(sc.get());
    if (S().keep) out.push_back(S().keep.get());
    return out;
}

GameObject* SceneManager::FindInChildren(const GameObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    const auto& children = parent->transform()->children();
    for (Transform* c : children)
        if (c->gameObject()->name() == name) return c->gameObject();
    for (Transform* c : children)
        if (GameObject* g = FindInChildren(c->gameObject(), name)) return g;
    return nullptr;
}

GameObject* SceneManager::Find(std::string_view nameOrPath) {
    std::string_view path = nameOrPath;
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Scene* s : AllScenes()) {
        for (GameObject* root : s->roots()) {
            if (slash != std::string_view::npos) {
                if (root->name() != first) continue;
                // For "A/B/C", `first` is "A" and the rest handed on is "B/C". An inactive match
                // does not end the search, as another root named A may still hold an active one.
                GameObject* g = FindPath(root->transform(), path.substr(slash + 1));
                if (g && g->activeInHierarchy()) return g;
                continue;
            }
            if (root->name() == first && root->activeInHierarchy()) return root;
        }
    }
    // A path has to start at a root, so it never falls back to the deep search below.
    if (slash != std::string_view::npos) return nullptr;
    for (Scene* s : AllScenes()) {
        for (GameObject* root : s->roots()) {
            if (!root->activeInHierarchy()) continue;
            GameObject* g = FindInChildren(root, first);
            if (g && g->activeInHierarchy()) return g;
        }
    }
    return nullptr;
}

void SceneManager::Reset() {
    auto& s = S();
    // Dropped requests are not passed to Complete, so their callbacks do not run.
    s.pending.clear();
    auto scenes = std::move(s.scenes);
    s.scenes.clear();
    s.active = nullptr;
    for (auto& sc : scenes) DestroyScene(sc.get());
    if (s.keep) DestroyScene(s.keep.get());
    s.keep.reset();
    s.building = nullptr;
}

}  // namespace engine

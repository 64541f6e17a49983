/*
 * Holds the program-wide tables of resources, pending makers and texts, and builds object trees
 * from prefabs or live objects. A typed load looks in Store first and falls back to MakeLazy,
 * which moves an entry from Lazy to Store; texts have their own table with files on disk behind
 * it. Cloning runs in two passes: CloneInto copies the tree and records each original with its
 * copy, then the references in the copies are remapped.
 */
#include "engine/scene/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// A static inside a function is built on first use, so registration during static initialisation
// works in any order.
std::string& Root() {
    static std::string root = "assets";
    return root;
}

std::map<std::string, std::string>& Texts() {
    static std::map<std::string, std::string> texts;
    return texts;
}

// A relative path that stays inside its folder.
bool SafeRelative(const std::string& path) {
    std::filesystem::path p(path);
    if (p.is_absolute()) return false;
    // Whole path parts are compared: "a..b/c" passes, while "a/../b" is refused even though it
    // would end up inside.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// An unopenable file gives nullopt, an empty one an empty string. Binary mode keeps line endings
// as they are on disk.
std::optional<std::string> ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Expects `to` to exist already with its transform cloned. Every pair goes into the map and every
// copy into `made`, but no reference is touched here, because it may point to a part of the tree
// not cloned yet.
void CloneInto(const GameObject& from, GameObject& to, CloneMap& map, std::vector<Component*>& made) {
    map.Add(&from, &to);
    map.Add(from.transform(), to.transform());
    made.push_back(to.transform());
    to.SetLayer(from.layer());
    // Slot 0 is the transform, which the copy already has.
    for (size_t i = 1; i < from.components().size(); ++i) {
        const Component* c = from.components()[i].get();
        Component* copy = to.Attach(c->Clone());
        map.Add(c, copy);
        made.push_back(copy);
    }
    for (Transform* child : from.transform()->children()) {
        const GameObject* cg = child->gameObject();
        // The clone keeps the transform's kind and local values.
        std::unique_ptr<Transform> t(static_cast<Transform*>(child->Clone().release()));
        GameObject* copy = GameObject::CreateWithTransform(cg->name(), std::move(t), to.transform());
        copy->SetActive(cg->activeSelf());
        CloneInto(*cg, *copy, map, made);
    }
}

}  // namespace

// The type is part of the key, so one path can hold resources of several types, and the cast back
// from void in Load matches the type stored.
std::map<Resources::Key, std::shared_ptr<void>>& Resources::Store() {
    static std::map<Key, std::shared_ptr<void>> store;
    return store;
}

std::map<Resources::Key, std::function<std::shared_ptr<void>()>>& Resources::Lazy() {
    static std::map<Key, std::function<std::shared_ptr<void>()>> lazy;
    return lazy;
}

// If the maker returns null nothing is stored, and the maker is already gone, so later loads also
// return null until something is registered again.
std::shared_ptr<void> Resources::MakeLazy(const Key& key) {
    auto it = Lazy().find(key);
    if (it == Lazy().end()) return nullptr;
    // Taken out first, so a maker that loads other resources cannot run itself again.
    auto make = std::move(it->second);
    Lazy().erase(it);
    std::shared_ptr<void> made = make();
    if (made) Store()[key] = made;
    return made;
}

void Resources::RegisterPrefab(const std::string& path, std::function<void(GameObject&)> build,
                               std::function<std::unique_ptr<Transform>()> makeTransform) {
    auto prefab = std::make_shared<Prefab>();
    auto slash = path.find_last_of('/');
    // "ui/menu/Shop" is named "Shop"; a path without a slash is used whole.
    prefab->name = slash == std::string::npos ? path : path.substr(slash + 1);
    prefab->build = std::move(build);
    prefab->makeTransform = std::move(makeTransform);
    Register<Prefab>(path, prefab);
}

// The path is matched whatever the type, hence the scan instead of a lookup. No maker is run and
// no file on disk is considered.
bool Resources::Exists(const std::string& path) {
    for (auto& [key, value] : Store())
        if (key.first == path) return true;
    for (auto& [key, make] : Lazy())
        if (key.first == path) return true;
    return Texts().count(path) > 0;
}

void Resources::SetAssetsRoot(const std::string& dir) {
    Root() = dir;
}
const std::string& Resources::assetsRoot() {
    return Root();
}

void Resources::RegisterText(const std::string& path, std::string text) {
    Texts()[path] = std::move(text);
}

// Registered texts win over files and are found before the path check, so their names need not be
// valid relative paths.
std::optional<std::string> Resources::LoadText(const std::string& path) {
    if (auto it = Texts().find(path); it != Texts().end()) return it->second;
    if (!SafeRelative(path)) {
        Log::Error("Resources: refused a path outside the assets folder: " + path);
        return std::nullopt;
    }
    std::filesystem::path base = std::filesystem::path(Root()) / path;
    if (auto text = ReadFile(base)) return text;
    if (!base.has_extension()) {
        for (const char* ext : {".txt", ".json"}) {
            // Starts from a fresh copy each round: "data/levels" tries "data/levels.txt", then
            // "data/levels.json".
            auto p = base;
            p += ext;
            if (auto text = ReadFile(p)) return text;
        }
    }
    return std::nullopt;
}

engine::Event<>& Resources::onUnloadUnused() {
    static engine::Event<> e;
    return e;
}

void Resources::UnloadUnusedAssets() {
    onUnloadUnused().Invoke();
}

// Resources still held by callers live on through their shared pointers. The assets root and the
// unload subscribers are kept.
void Resources::Clear() {
    Store().clear();
    Lazy().clear();
    Texts().clear();
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    // Opened before the root is created and closed on return, so the whole build happens inside
    // it.
    World::BuildScope scope;
    std::unique_ptr<Transform> t =
        prefab.makeTransform ? prefab.makeTransform() : std::make_unique<Transform>();
    GameObject* root = GameObject::CreateWithTransform(prefab.name, std::move(t), parent);
    World::Guard("prefab builder", nullptr, [&] { prefab.build(*root); });
    return root;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    World::BuildScope scope;
    std::unique_ptr<Transform> t(static_cast<Transform*>(original->transform()->Clone().release()));
    GameObject* copy = GameObject::CreateWithTransform(original->name(), std::move(t), parent);
    // The clone starts with the original's local values, which mean another place under a new
    // parent. An unparented original at x = 10 cloned under an unrotated, unscaled parent at x = 5
    // would sit at 15; this puts it back at 10. Scale is not adjusted.
    if (worldPositionStays && parent) {
        copy->transform()->SetPosition(original->transform()->position());
        copy->transform()->SetRotation(original->transform()->rotation());
    }
    copy->SetActive(original->activeSelf());
    CloneMap map;
    std::vector<Component*> made;
    CloneInto(*original, *copy, map, made);
    // Runs only once the map is complete, so references between any two parts of the tree can be
    // resolved.
    for (Component* c : made) c->RemapRefs(map);
    return copy;
}

void DestroyImmediate(Object* obj) {
    World::DestroyImmediate(obj);
}
void DontDestroyOnLoad(GameObject* go) {
    SceneManager::DontDestroyOnLoad(go);
}

}  // namespace engine

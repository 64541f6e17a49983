// The character, in both objPath folders.
#include "content/prefabs/Prefabs.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "game/world/PlayerMove.h"

namespace grove::content {

void RegisterCharacterPrefabs() {
    auto build = [](engine::GameObject& root) {
        root.AddComponent<PlayerMove>();
        engine::GameObject* body = engine::GameObject::Create("Body", root.transform());
        body->AddComponent<engine::MeshRenderer>()->SetMesh(
            engine::Mesh::Box({0.6f, 1.0f, 0.45f}, engine::Color::FromBytes(214, 120, 70)));
        body->transform()->SetLocalPosition({0, 0.5f, 0});
        engine::GameObject* head = engine::GameObject::Create("Head", root.transform());
        head->AddComponent<engine::MeshRenderer>()->SetMesh(
            engine::Mesh::Box({0.45f, 0.45f, 0.45f}, engine::Color::FromBytes(240, 200, 160)));
        head->transform()->SetLocalPosition({0, 1.25f, 0});
    };
    engine::Resources::RegisterPrefab("Entities/Prefabs/ObjPath1/player@skin Variant", build);
    engine::Resources::RegisterPrefab("Entities/Prefabs/ObjPath2/player@skin Variant", build);
}

}  // namespace grove::content

// Panels of the interface.
#include "content/Authoring.h"
#include "content/prefabs/Prefabs.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"

namespace grove::content {
namespace {
std::unique_ptr<engine::Transform> Rect() {
    return std::make_unique<engine::RectTransform>();
}
}  // namespace

void RegisterInterfacePrefabs() {
    // The main heads-up panel: for now a title bar; the counters and the level badge join it with
    // the orders.
    engine::Resources::RegisterPrefab(
        "UI/Prefabs/MainPanel",
        [](engine::GameObject& root) {
            Stretch(&root);
            engine::GameObject* bar = MakeRect("TopBar", root.transform());
            auto* rt = bar->transformAs<engine::RectTransform>();
            rt->SetAnchors({0, 1}, {1, 1});
            rt->SetPivot({0.5f, 1});
            rt->SetSizeDelta({0, 150});
            rt->SetAnchoredPosition({0, 0});
            MakeImage(bar, engine::Color::FromBytes(45, 70, 52, 220));
            engine::GameObject* title = MakeRect("Title", bar->transform());
            Stretch(title);
            MakeText(title, "Grove", 72, engine::Color::FromBytes(244, 234, 200))->alignment =
                engine::TextAnchor::MiddleCenter;
        },
        Rect);
}

}  // namespace grove::content

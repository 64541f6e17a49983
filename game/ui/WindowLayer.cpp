/*
 * Moves a window under the layer found at kPath and back to its home; it keeps no record, so
 * IsRaised judges by the window's present parent alone.
 */
#include "game/ui/WindowLayer.h"

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace grove {

bool WindowLayer::Raise(engine::GameObject* window) {
    engine::GameObject* layer = engine::SceneManager::Find(kPath);
    // Nothing has moved when this returns false.
    if (!window || !layer) return false;
    window->transform()->SetParent(layer->transform(), false);
    return true;
}

void WindowLayer::Lower(engine::GameObject* window, engine::Transform* home) {
    if (window && home) window->transform()->SetParent(home, false);
}

bool WindowLayer::IsRaised(const engine::GameObject* window) {
    engine::GameObject* layer = engine::SceneManager::Find(kPath);
    return window && layer && window->transform()->parent() == layer->transform();
}

}  // namespace grove

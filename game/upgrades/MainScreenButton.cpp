/*
 * Turns a main-screen button's click on and off, so that it stays off from the opening of its
 * window until the window's close event calls OnClosePanel.
 */
#include "game/upgrades/MainScreenButton.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Selectable.h"

namespace grove {

void MainScreenButton::RemapRefs(const engine::CloneMap& map) {
    map.Remap(btn_self);
}

void MainScreenButton::BindClick() {
    if (engine::Button* button = btn_self.get()) {
        // Removing first keeps one registration when binding runs twice; otherwise one tap would
        // call OnClickSelf twice.
        button->onClick().Remove(this, &MainScreenButton::OnClickSelf);
        button->onClick().Add(this, &MainScreenButton::OnClickSelf);
    }
}

void MainScreenButton::UnbindClick() {
    if (engine::Button* button = btn_self.get()) button->onClick().Clear();
}

void MainScreenButton::OnClosePanel() {
    BindClick();
}

engine::Transform* MainScreenButton::WindowLayer() {
    engine::GameObject* layer = engine::SceneManager::Find("UICanva/Canvas_Open");
    return layer ? layer->transform() : nullptr;
}

}  // namespace grove

#pragma once
#include <functional>
#include <string>

#include "engine/scene/SceneManager.h"
#include "game/ui/UIManager.h"

namespace grove {

// How the equipment windows open: popping up under "UICanva/Canvas_Open" in 0.3 s (in-out sine).
namespace EquipWindow {

template <class T>
T* Open(const std::string& path, std::function<void(T*)> setup) {
    UIManager* ui = UIManager::Instance();
    engine::GameObject* layer = engine::SceneManager::Find("UICanva/Canvas_Open");
    if (!ui || !layer) return nullptr;
    return ui->Open<T>(path, layer->transform(), std::move(setup), UIManager::OpenType::Popup, 0.3f,
                       engine::Ease::InOutSine);
}

}  // namespace EquipWindow
}  // namespace grove

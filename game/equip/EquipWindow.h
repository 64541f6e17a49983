#pragma once
#include <functional>
#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "game/ui/UIManager.h"

namespace grove {

// How the equipment windows open and close: popping up under "UICanva/Canvas_Open" in 0.3 s
// (in-out sine) and popping out in 0.3 s (linear) once their close button lets go.
namespace EquipWindow {

template <class T>
T* Open(const std::string& path, std::function<void(T*)> setup) {
    UIManager* ui = UIManager::Instance();
    engine::GameObject* layer = engine::SceneManager::Find("UICanva/Canvas_Open");
    if (!ui || !layer) return nullptr;
    return ui->Open<T>(path, layer->transform(), std::move(setup), UIManager::OpenType::Popup, 0.3f,
                       engine::Ease::InOutSine);
}

inline void Close(UITool* panel, engine::Button* closeButton) {
    if (closeButton) closeButton->onClick().Clear();
    if (UIManager* ui = UIManager::Instance())
        ui->Close(panel, UIManager::CloseType::PopupOutAndDestroy, {}, 0.3f, engine::Ease::Linear);
    else
        panel->DirectDestroy();
}

}  // namespace EquipWindow
}  // namespace grove

#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace grove {

// Switches an object a prefab refers to on or off; a reference that was never set is left alone.
inline void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace grove

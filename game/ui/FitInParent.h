#pragma once
#include "engine/core/Behaviour.h"

namespace grove {

// Scales its rectangle down, never up, so that it and a margin fit inside its parent's
// rectangle: a window authored for a portrait screen stays whole on a landscape one.
class FitInParent : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(FitInParent)
    FitInParent() = default;
    FitInParent(const FitInParent& other) = default;

    float margin = 40;

    void Fit();
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
};

}  // namespace grove

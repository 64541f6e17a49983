#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// Clips the graphics below it (and its own) to its rectangle, as seen on screen (rotation is
// ignored); touches outside it miss them.
class RectMask2D : public Behaviour {
  public:
    ENGINE_CLONEABLE(RectMask2D)
};

}  // namespace engine

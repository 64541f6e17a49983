#pragma once
#include "game/core/CommonInheritTool.h"

namespace grove {

// The scene object that holds the currency counters; it has no logic of its own.
class GoldPanel : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(GoldPanel)
};

}  // namespace grove

#pragma once
#include "game/base/CommonInheritTool.h"

namespace grove {

// A marker on the character for gathering behaviour to come; it does nothing yet.
class PlayerGather : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(PlayerGather)
};

}  // namespace grove

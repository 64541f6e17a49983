#pragma once
#include "game/core/CommonInheritTool.h"

namespace grove {

// The character's movement. Walking, turning and the speed blend arrive with the world.
class PlayerMove : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(PlayerMove)
};

}  // namespace grove

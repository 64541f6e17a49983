#pragma once
#include "game/base/CommonInheritTool.h"

namespace grove {

// The empty scene passed through on every scene change so that the previous scene's memory is
// released before the next one loads.
class LoadingBlankScene : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(LoadingBlankScene)
    void Start() override;
};

}  // namespace grove

#pragma once
#include "game/base/CommonInheritTool.h"

namespace grove {

// Shrinks its rectangle (never grows it) so that it stays whole inside its parent, keeping a
// small margin: a window laid out for a tall screen still fits a short one.
class ScaleToFit : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(ScaleToFit)
    // Share of the parent that the rectangle may take at most.
    float margin = 0.96f;

    void LateUpdate() override;
};

}  // namespace grove

#pragma once
#include "game/base/CommonInheritTool.h"

namespace grove {

// A close button inside a panel: a tap closes the nearest panel above it with the pop-up close,
// once.
class CloseThisPanel : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(CloseThisPanel)
    CloseThisPanel() = default;
    CloseThisPanel(const CloseThisPanel& other) : CommonInheritTool(other) {}

    bool b_close = false;

    void Awake() override;
    void OnClickClose();
};

}  // namespace grove

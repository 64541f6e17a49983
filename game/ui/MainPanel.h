#pragma once
#include "game/ui/UITool.h"

namespace grove {

// The main heads-up panel; its parts bring their own behaviours.
class MainPanel : public UITool {
  public:
    ENGINE_CLONEABLE(MainPanel)
    MainPanel() = default;
};

}  // namespace grove

#pragma once
#include "game/core/CommonInheritTool.h"

namespace grove {

// The tutorial pointer. Init registers it and hides it; the guide steps arrive with the
// interface framework.
class GuidePanel : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(GuidePanel)
    static inline engine::Ref<GuidePanel> Instance{};
    void Init();
};

}  // namespace grove

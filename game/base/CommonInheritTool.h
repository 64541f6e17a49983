#pragma once
#include "engine/core/Behaviour.h"

namespace grove {

// Base behaviour of most game components. LoadState fills in references to the component's own
// sub-objects; content calls DoLoad once a prefab is assembled, which is what an editor's
// "fill references" command did before the game ran.
class CommonInheritTool : public engine::Behaviour {
  public:
    virtual void LoadState() {}
    void DoLoad() { LoadState(); }

  protected:
    CommonInheritTool() = default;
    CommonInheritTool(const CommonInheritTool&) = default;
};

}  // namespace grove

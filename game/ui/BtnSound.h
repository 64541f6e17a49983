#pragma once
#include "game/ui/SettingSwitchButton.h"

namespace grove {

// Effects: shows "open" while the effects play.
class BtnSound : public SettingSwitchButton {
  public:
    ENGINE_CLONEABLE(BtnSound)
    BtnSound() = default;

  protected:
    bool ShowsOpen() const override;
    void Toggle() override;
};

}  // namespace grove

#pragma once
#include "game/ui/SettingSwitchButton.h"

namespace grove {

// Vibration: shows "open" while haptics are off.
class BtnVibrate : public SettingSwitchButton {
  public:
    ENGINE_CLONEABLE(BtnVibrate)
    BtnVibrate() = default;

  protected:
    bool ShowsOpen() const override;
    void Toggle() override;
};

}  // namespace grove

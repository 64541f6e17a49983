#pragma once
#include "game/upgrades/MainScreenButton.h"

namespace grove {

// The main screen's backpack button: opens the backpack window.
class BtnBackpackPanel : public MainScreenButton {
  public:
    ENGINE_CLONEABLE(BtnBackpackPanel)
    BtnBackpackPanel() = default;

    void OnClickSelf() override;
    void Start() override;
};

}  // namespace grove

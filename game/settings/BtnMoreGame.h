/*
 * Declares a service button whose two overrides take the facade as argument, so it stores no
 * reference itself.
 */
#pragma once
#include "game/settings/ServiceButton.h"

namespace grove {

// The publisher's other games.
class BtnMoreGame : public ServiceButton {
  public:
    ENGINE_CLONEABLE(BtnMoreGame)
    BtnMoreGame() = default;

  protected:
    bool IsOffered(OrbApplication& facade) override;
    void Open(OrbApplication& facade) override;
};

}  // namespace grove

/*
 * Supplies the terms page to ServiceButton, which asks at start whether it is offered and opens it
 * on a tap.
 */
#pragma once
#include "game/settings/ServiceButton.h"

namespace grove {

// The terms of service.
class BtnService : public ServiceButton {
  public:
    ENGINE_CLONEABLE(BtnService)
    BtnService() = default;

  protected:
    bool IsOffered(OrbApplication& facade) override;
    void Open(OrbApplication& facade) override;
};

}  // namespace grove

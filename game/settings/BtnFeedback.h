/*
 * Declares a service button that supplies two things: whether it is offered and what opening it
 * does.
 */
#pragma once
#include "game/settings/ServiceButton.h"

namespace grove {

// The feedback page.
class BtnFeedback : public ServiceButton {
  public:
    ENGINE_CLONEABLE(BtnFeedback)
    BtnFeedback() = default;

  protected:
    bool IsOffered(OrbApplication& facade) override;
    void Open(OrbApplication& facade) override;
};

}  // namespace grove

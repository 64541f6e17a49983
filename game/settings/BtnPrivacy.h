#pragma once
#include "game/settings/ServiceButton.h"

namespace grove {

// The privacy policy; its picture follows the language.
class BtnPrivacy : public ServiceButton {
  public:
    ENGINE_CLONEABLE(BtnPrivacy)
    BtnPrivacy() = default;
    void Start() override;

  protected:
    bool IsOffered(OrbApplication& facade) override;
    void Open(OrbApplication& facade) override;
};

}  // namespace grove

#pragma once
#include "game/settings/ChoiceRow.h"

namespace grove {

// The render quality: as the device is, Low, Middle or Best (options in that order).
class QualityChoice : public ChoiceRow {
  public:
    ENGINE_CLONEABLE(QualityChoice)
    QualityChoice() = default;

  protected:
    int Selected() const override;
    void Apply(int index) override;
};

}  // namespace grove

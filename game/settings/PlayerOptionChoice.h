#pragma once
#include "game/settings/ChoiceRow.h"

namespace grove {

// A settings row over one of the player options: the interface scale (80, 100, 125, 150 %), the
// number notation (short, scientific) or the motion (full, reduced), options in that order.
class PlayerOptionChoice : public ChoiceRow {
  public:
    ENGINE_CLONEABLE(PlayerOptionChoice)
    PlayerOptionChoice() = default;

    enum class Option { UiScale, Notation, Motion };
    Option option = Option::UiScale;

    static constexpr float kScales[] = {0.8f, 1.0f, 1.25f, 1.5f};

  protected:
    int Selected() const override;
    void Apply(int index) override;
};

}  // namespace grove

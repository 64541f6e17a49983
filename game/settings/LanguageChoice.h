#pragma once
#include "game/settings/ChoiceRow.h"

namespace grove {

// English or Chinese, applied at once.
class LanguageChoice : public ChoiceRow {
  public:
    ENGINE_CLONEABLE(LanguageChoice)
    LanguageChoice() = default;

    // The option order of the row.
    static constexpr const char* kLanguages[] = {"english", "chinese"};

  protected:
    int Selected() const override;
    void Apply(int index) override;
};

}  // namespace grove

#pragma once
#include "game/ui/SettingSwitchButton.h"

namespace grove {

// Music: shows "open" while the music is muted.
class BtnMusic : public SettingSwitchButton {
  public:
    ENGINE_CLONEABLE(BtnMusic)
    BtnMusic() = default;
    // Reads "music plays"; assigning toggles it, whatever the value.
    static bool IsOpenMusicEffect();
    static void SetIsOpenMusicEffect(bool value);

  protected:
    bool ShowsOpen() const override;
    void Toggle() override;
};

}  // namespace grove

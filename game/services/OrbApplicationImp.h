#pragma once
#include "game/services/OrbApplicationKestrelAndroidImp.h"

namespace grove {

// The game's choice of edition; nothing of its own.
class OrbApplicationImp : public OrbApplicationKestrelAndroidImp {
  protected:
    OrbApplicationImp() = default;
    OrbApplicationImp(const OrbApplicationImp& other) = default;
};

}  // namespace grove

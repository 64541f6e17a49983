#pragma once
#include <string>

#include "game/core/Singleton.h"

namespace grove {

// Music and sound effects. The start-up asks for the background music; the players, clips and
// switches arrive with the sound issue.
class SoundManager : public Singleton<SoundManager> {
  public:
    ENGINE_CLONEABLE(SoundManager)
    void PlayBackground(const std::string& key, float volume);
    const std::string& backgroundKey() const { return backgroundKey_; }

  private:
    std::string backgroundKey_;
};

}  // namespace grove

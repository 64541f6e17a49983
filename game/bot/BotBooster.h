#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Object.h"

namespace grove {

class BtnBuffPanel;
class BuffItem;

// The bot's use of buffs: whenever a buff is unlocked and free, or cooling and the diamonds pay
// for it, it opens the buff list and taps that buff, like a player would.
class BotBooster {
  public:
    // Seconds between looks at the buffs.
    static constexpr double kLookEvery = 2.0;

    // The screen point to tap now, or none (then nothing is asked again for a while). `now` is
    // the run's time in seconds.
    std::optional<glm::vec2> NextTap(double now);
    // The tap NextTap asked for was made.
    void Tapped(double now);

    // A buff the bot would switch on now, or null.
    static BuffItem* Usable(const BtnBuffPanel& panel);

  private:
    engine::Ref<BtnBuffPanel> panel_;
    double nextLook_ = 0;
    bool listTapped_ = false;
};

}  // namespace grove

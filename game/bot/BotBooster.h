#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace grove {

class BtnBuffPanel;
class BuffItem;

// The bot's use of buffs: whenever a buff is unlocked and free, or cooling and the diamonds pay
// for it, it opens the buff list, taps that buff and taps beside the list to fold it, like a
// player would (a list left open would take the presses meant for walking).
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
    // Just above the list, or below it when the list is at the top of the screen.
    static glm::vec2 BesideList(const engine::GameObject& list);
    enum class Step { Open, Buff, Fold };
    double nextLook_ = 0;
    Step step_ = Step::Fold, next_ = Step::Fold;
};

}  // namespace grove

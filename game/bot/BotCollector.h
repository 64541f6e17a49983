#pragma once
#include <glm/vec2.hpp>

namespace grove {

// The bot's hand for the goal windows: it opens the task window and the calendar when their
// button shows its dot, taps every task, chest, series and day that can be claimed, switches
// tabs to reach the others and closes the window when nothing is left.
class BotCollector {
  public:
    // A window is tapped once its opening has played; one left open this long is closed.
    static constexpr int kSettleFrames = 42;
    static constexpr int kGiveUpFrames = 600;
    // After a window closes, its button is left alone for this many frames.
    static constexpr int kRestFrames = 300;

    struct Step {
        // Nothing: the goals want nothing now; Wait: a goal window is open and settling.
        enum Kind { Nothing, Wait, Tap } kind = Nothing;
        glm::vec2 at{0};
    };

    // What the goals want this frame.
    Step Next(int frame);

  private:
    Step InTaskPanel(int frame);
    Step InSignInPanel(int frame);
    int openedAt_ = -1;
    int closedAt_ = -100000;
};

}  // namespace grove

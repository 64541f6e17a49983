#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace grove {

struct TreeTemplate;

// The bot's shopping: when the main screen shows that something is affordable, it opens the
// window of the cheapest affordable material upgrade or character gain and taps its buy button,
// scrolling the list when the row is out of view, buys while something stays affordable there,
// and closes the window. Every action is a tap or a drag through engine::Input.
class BotShopper {
  public:
    using TapFn = std::function<void(glm::vec2)>;

    // A window is tapped once its opening has played.
    static constexpr int kSettleFrames = 42;
    // Frames without the finger between two looks at the same window.
    static constexpr int kLookFrames = 12;
    // A window that shows nothing to buy for this long is closed anyway.
    static constexpr int kGiveUpFrames = 600;
    // After a window closes, the next one waits this long (the order strip gets its turn).
    static constexpr int kPauseFrames = 90;
    static constexpr int kDragFrames = 12;

    // True while one of the shop windows is open or a drag is under way: the bot then leaves the
    // finger to the shopper and calls Act every frame.
    bool Busy();
    // Whether something is affordable and the shopper would open a window now.
    bool WantsToShop(int frame);
    // One action for this frame: a tap through `tap`, a step of a drag, or waiting.
    void Act(int frame, const TapFn& tap);

  private:
    enum class Pick { None, Upgrade, Gain };
    static Pick Cheapest(std::shared_ptr<TreeTemplate>* tree);
    engine::GameObject* OpenWindow() const;
    void ActInWindow(engine::GameObject& window, int frame, const TapFn& tap);
    void BuyUpgrade(engine::GameObject& window, const std::shared_ptr<TreeTemplate>& tree, const TapFn& tap);
    void BuyGain(engine::GameObject& window, const TapFn& tap);
    void Close(engine::GameObject& window, const TapFn& tap);
    void StartDrag(const engine::RectTransform& view, float dy);
    void DragStep();

    engine::Ref<engine::GameObject> windows_;
    engine::Ref<engine::GameObject> seen_;
    int seenSince_ = 0;
    int nextLook_ = 0;
    int pauseUntil_ = 0;
    int nextWant_ = 0;
    bool wants_ = false;
    bool closing_ = false;
    // A close tap that the window did not take is tried again.
    int closedAt_ = 0;
    int frame_ = 0;
    // The drag under way.
    int dragFrame_ = -1;
    glm::vec2 dragFrom_{0}, dragTo_{0};
};

}  // namespace grove

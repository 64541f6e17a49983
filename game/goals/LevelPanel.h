#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"

namespace engine {
class Text;
}  // namespace engine

namespace grove {

struct PlayerLevelTemplate;
class SliderProgressBars;

// The level badge of the main screen, and the one way experience is added. Experience and levels
// live in the archives, so adding works with or without a badge on the screen.
class LevelPanel : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(LevelPanel)

    static inline engine::Ref<LevelPanel> Instance{};

    // Set by content: the level text and the bar of experience toward the next level.
    engine::Ref<engine::Text> tx_level;
    engine::Ref<SliderProgressBars> progressBars;

    std::shared_ptr<PlayerLevelTemplate> levelData;

    // Adds experience; reaching the level's need levels up. At the top level nothing levels and
    // the experience stops at the need.
    static void AddExp(int exp);
    // One level-up: the window with its reward, experience back to 0. False at the top level.
    static bool AddLevel();

    void UpdateLevel();
    // The bar as `value` of `max` (full at the top level).
    void ShowProgress(int value, int max);

    void Awake() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    engine::ListenerKey levelListener_{};
    bool subscribed_ = false;
};

}  // namespace grove

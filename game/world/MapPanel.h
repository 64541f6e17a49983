#pragma once
#include "engine/core/Object.h"
#include "game/ui/UITool.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace grove {

// The small map panel: the ripe trees (those a walk can shake now) against the cap, and the time
// to the next tree. A tree that is being shaken or still falling into place is not counted.
class MapPanel : public UITool {
  public:
    ENGINE_CLONEABLE(MapPanel)

    engine::Ref<engine::Slider> slider_time;
    engine::Ref<engine::Text> tx_count;

    // Runs the bar from empty to full over `time` seconds.
    void StartTimeDown(float time);
    // Refreshes the counter; the tree count that comes with it includes trees not ripe yet.
    void UpdateCount(int count);
    void Update() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    void ShowCount(int ripe, int cap);
    int shownRipe_ = -1, shownCap_ = -1;
};

}  // namespace grove

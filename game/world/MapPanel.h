#pragma once
#include "engine/core/Object.h"
#include "game/ui/UITool.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace grove {

// The small map panel: the trees on the map against the cap, and the time to the next tree.
class MapPanel : public UITool {
  public:
    ENGINE_CLONEABLE(MapPanel)

    engine::Ref<engine::Slider> slider_time;
    engine::Ref<engine::Text> tx_count;

    // Runs the bar from empty to full over `time` seconds.
    void StartTimeDown(float time);
    void UpdateCount(int count);
    void RemapRefs(const engine::CloneMap& map) override;
};

}  // namespace grove

#include "game/world/MapPanel.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/world/MapManager.h"

namespace grove {

void MapPanel::StartTimeDown(float time) {
    engine::Slider* slider = slider_time.get();
    if (!slider) return;
    engine::Tweens::Kill(slider);
    engine::Ref<engine::Slider> ref(slider);
    engine::Tweens::To<float>([] { return 0.0f; },
                              [ref](float v) {
                                  if (ref) ref->SetValue(v);
                              },
                              1.0f, time)
        .SetEase(engine::Ease::Linear)
        .SetTarget(slider);
}

void MapPanel::UpdateCount(int count) {
    if (engine::Text* text = tx_count.get())
        text->text = std::to_string(count) + "/" + std::to_string(MapManager::TreeCap());
}

void MapPanel::RemapRefs(const engine::CloneMap& map) {
    UITool::RemapRefs(map);
    map.Remap(slider_time);
    map.Remap(tx_count);
}

}  // namespace grove

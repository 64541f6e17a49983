/*
 * Drives the map panel's countdown bar and its ripe-tree counter. The bar is one linear tween per
 * call, while the counter is polled from the current MapManager each frame and also on request,
 * with both paths ending in ShowCount.
 */
#include "game/world/MapPanel.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/config/SKUtilsText.h"
#include "game/world/MapManager.h"

namespace grove {

void MapPanel::StartTimeDown(float time) {
    engine::Slider* slider = slider_time.get();
    if (!slider) return;
    // Without this, a run still in progress and the new one would both write the slider.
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

void MapPanel::UpdateCount(int) {
    if (MapManager* map = MapManager::Current()) ShowCount(map->RipeTreeCount(), MapManager::TreeCap());
}

void MapPanel::Update() {
    // Ripeness changes without a change of the tree count (a tree shaken, a thrown tree landing).
    MapManager* map = MapManager::Current();
    if (!map) return;
    int ripe = map->RipeTreeCount(), cap = MapManager::TreeCap();
    // The shown values start at -1, so the first frame with a map draws the text even for 0 ripe
    // trees.
    if (ripe != shownRipe_ || cap != shownCap_) ShowCount(ripe, cap);
}

void MapPanel::ShowCount(int ripe, int cap) {
    shownRipe_ = ripe;
    shownCap_ = cap;
    if (engine::Text* text = tx_count.get()) text->text = SKUtils::TextTempFormat("@Ui_Map_Ripe", ripe, cap);
}

void MapPanel::RemapRefs(const engine::CloneMap& map) {
    UITool::RemapRefs(map);
    map.Remap(slider_time);
    map.Remap(tx_count);
}

}  // namespace grove

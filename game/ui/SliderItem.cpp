/*
 * Clones the template into pips and switches them on or off by index. Code may call the Load
 * functions or just write Value and MaxValue: Update compares them with now_value and the pip
 * count and redraws on a difference.
 */
#include "game/ui/SliderItem.h"

#include <algorithm>

#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "game/services/OrbUtils.h"

namespace grove {

void SliderItem::LoadMaxValue(int max) {
    MaxValue = max;
    engine::GameObject* model = go_Model.get();
    // Only the shortfall is cloned: 3 pips and a max of 5 add two.
    while (model && static_cast<int>(lis_FillRect.size()) < max) {
        engine::GameObject* pip = engine::Instantiate(model, transform(), false);
        pip->SetActive(true);
        lis_FillRect.emplace_back(OrbUtils::FindComponent<engine::Image>(pip, "sp_icon"));
    }
    LoadValue(Value);
}

void SliderItem::LoadValue(int value) {
    // Value 7 with a maximum of 5 becomes 5. Both fields change together, so Update sees no
    // difference afterwards.
    Value = now_value = std::min(value, MaxValue);
    for (size_t i = 0; i < lis_FillRect.size(); ++i)
        if (engine::Image* pip = lis_FillRect[i].get())
            pip->gameObject()->SetActive(static_cast<int>(i) < Value);
}

void SliderItem::Start() {
    now_value = Value;
    LoadMaxValue(MaxValue);
}

void SliderItem::Update() {
    if (Value != now_value) LoadValue(Value);
    if (static_cast<int>(lis_FillRect.size()) != MaxValue) LoadMaxValue(MaxValue);
}

void SliderItem::RemapRefs(const engine::CloneMap& map) {
    map.Remap(go_Model);
    for (auto& pip : lis_FillRect) map.Remap(pip);
}

}  // namespace grove

#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Image;
}  // namespace engine

namespace grove {

// A row of pips made from a template: MaxValue pips, the first Value of them shown.
class SliderItem : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(SliderItem)
    SliderItem() = default;
    SliderItem(const SliderItem& other)
        : engine::Behaviour(other), go_Model(other.go_Model), Value(other.Value), MaxValue(other.MaxValue) {}

    engine::Ref<engine::GameObject> go_Model;  // holds an image named "sp_icon"
    int Value = 1;
    int MaxValue = 1;
    int now_value = 1;
    std::vector<engine::Ref<engine::Image>> lis_FillRect;

    void LoadMaxValue(int max);
    void LoadValue(int value);

    void Start() override;
    void Update() override;
    void RemapRefs(const engine::CloneMap& map) override;
};

}  // namespace grove

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"

namespace engine {
class Text;
}  // namespace engine

namespace grove {

// A value bar: a filled image, an optional text ("{0}" the amount shown, "{1}" the maximum) and
// colours by threshold; it can animate towards a value, never moving backwards on the way.
class SliderProgressBars : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(SliderProgressBars)
    SliderProgressBars() = default;
    SliderProgressBars(const SliderProgressBars& other) = default;

    struct SliderColor {
        float f_Progress = 0;
        engine::Color color = engine::Color::White();
    };

    float MaxValue = 1;
    float TweenSpeed = 3;
    float TweenDelay = 0;
    engine::Ref<engine::Image> FillRect;
    engine::Ref<engine::Text> tx_Progress;
    std::string unit = "%";
    engine::Image::FillMethod fillMethod = engine::Image::FillMethod::Horizontal;
    bool b_UpdateValue = false;
    bool b_ChangeColor = false;
    bool b_UpdateText = true;
    float progress = 0;
    std::vector<SliderColor> colors;
    float nowValue = 0;
    float toValue = 0;

    float Value() const { return progress; }
    void SetValue(float v);

    // Animates over TweenSpeed x |change| / MaxValue seconds (or `time`) of real time.
    void LerpAdd(float value, std::function<void()> callback = {});
    void LerpAdd(float value, float time, std::function<void()> callback = {});
    // Approaches `value` frame by frame (with b_UpdateValue).
    void LinerAdd(float value);

    void Start() override;
    void Update() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    float FillAmount(float v) const;
    void ShowText(float fill);
};

}  // namespace grove

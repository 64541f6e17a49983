#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace engine {
class Image;
}  // namespace engine

namespace grove {

// A countdown fill: filling from 0 to 1 over a time behind a cover, then a callback.
class TimingProgressBar : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(TimingProgressBar)
    TimingProgressBar() = default;
    TimingProgressBar(const TimingProgressBar& other) = default;

    engine::Ref<engine::Image> sp_fill;
    engine::Ref<engine::GameObject> go_mask;
    bool b_ready = true;

    void ReloadTime(float time, std::function<void()> callback);
    void Start() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    void Show(float fill, bool cover);
};

}  // namespace grove

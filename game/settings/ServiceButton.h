#pragma once
#include "game/base/CommonInheritTool.h"

namespace engine {
class Button;
}  // namespace engine

namespace grove {

class OrbApplication;

// A button to one of the publisher's service pages. It hides itself when the device says the page
// is not offered (and its row, once the row has none left); taps share one debounce ("click",
// half a second) across all service buttons.
class ServiceButton : public CommonInheritTool {
  public:
    static constexpr const char* kClickKey = "click";
    static constexpr float kClickInterval = 0.5f;

    engine::Ref<engine::Button> selfbtn;

    void Start() override;
    void OnClick();
    void RemapRefs(const engine::CloneMap& map) override;

  protected:
    ServiceButton() = default;
    ServiceButton(const ServiceButton& other) = default;
    virtual bool IsOffered(OrbApplication& facade) = 0;
    virtual void Open(OrbApplication& facade) = 0;
};

}  // namespace grove

#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace grove {

// A settings button that flips one switch: its icon and label show the "open" or the "close"
// look of the switch's state, and it refreshes after every tap.
class SettingSwitchButton : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> img_Image;
    engine::Ref<engine::Text> tx_Text;  // optional
    std::string s_Open, s_Close;        // string-table keys
    std::shared_ptr<engine::Sprite> sp_Open, sp_Close;

    void Start() override;
    void OnClick();
    void Refresh();
    void RemapRefs(const engine::CloneMap& map) override;

  protected:
    SettingSwitchButton() = default;
    SettingSwitchButton(const SettingSwitchButton& other) = default;
    // Whether the button shows its "open" look now.
    virtual bool ShowsOpen() const = 0;
    virtual void Toggle() = 0;
};

}  // namespace grove

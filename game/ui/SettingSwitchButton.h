#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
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
    void OnDestroy() override;
    void OnClick();
    void Refresh();
    void RemapRefs(const engine::CloneMap& map) override;

  protected:
    SettingSwitchButton() = default;
    // A copy has the looks, not the original's subscription.
    SettingSwitchButton(const SettingSwitchButton& other)
        : engine::Behaviour(other),
          img_Image(other.img_Image),
          tx_Text(other.tx_Text),
          s_Open(other.s_Open),
          s_Close(other.s_Close),
          sp_Open(other.sp_Open),
          sp_Close(other.sp_Close) {}
    // Whether the button shows its "open" look now.
    virtual bool ShowsOpen() const = 0;
    virtual void Toggle() = 0;

  private:
    engine::ListenerKey languageListener_{};
    bool listening_ = false;
};

}  // namespace grove

#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Color.h"
#include "game/base/CommonInheritTool.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace grove {

// A settings row of exclusive options, one button each; the option in force is highlighted. A
// subclass says which option is in force and what choosing one does.
class ChoiceRow : public CommonInheritTool {
  public:
    struct Option {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Image> image;
    };
    std::vector<Option> options;
    engine::Color selectedColor = engine::Color::White(), idleColor = engine::Color::White();

    void Choose(int index);
    void Refresh();

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  protected:
    ChoiceRow() = default;
    // A copy has the options, not the original's subscription.
    ChoiceRow(const ChoiceRow& other)
        : CommonInheritTool(other),
          options(other.options),
          selectedColor(other.selectedColor),
          idleColor(other.idleColor) {}
    virtual int Selected() const = 0;
    virtual void Apply(int index) = 0;

  private:
    engine::ListenerKey languageListener_{};
    bool listening_ = false;
};

}  // namespace grove

#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventData.h"

namespace engine {
class Button;
}  // namespace engine

namespace grove {

// The press feel of a button: it swells while pressed, springs back on release with a click
// sound and a light haptic tick, and may breathe while idle. Its scale tweens are tagged with
// the object, so each press, exit or click replaces the last.
class ButtonEffect : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerClickHandler {
  public:
    ENGINE_CLONEABLE(ButtonEffect)
    ButtonEffect() = default;
    ButtonEffect(const ButtonEffect& other)
        : engine::Behaviour(other),
          NeedSoundEffect(other.NeedSoundEffect),
          NeedVibrateEffect(other.NeedVibrateEffect),
          NeedBreathe(other.NeedBreathe),
          SoundName(other.SoundName) {}

    static constexpr float kPressScale = 1.1f;

    bool NeedSoundEffect = true;
    bool NeedVibrateEffect = true;
    bool NeedBreathe = false;
    std::string SoundName = "click";

    engine::Ref<engine::Button> button;
    glm::vec3 start{1.0f};
    glm::vec3 big{kPressScale};

    void Start() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData&) override {}
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;
    void RemapRefs(const engine::CloneMap& map) override { map.Remap(button); }

  private:
    bool Interactable() const;
    void ScaleTo(const glm::vec3& scale, float duration, bool elastic);
};

}  // namespace grove

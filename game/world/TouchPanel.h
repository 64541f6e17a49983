#pragma once
#include "engine/core/Object.h"
#include "game/world/TouchController.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace grove {

// The virtual joystick: the base appears under the finger, the knob follows the finger up to
// f_MaxDistance from the base, and the graphics fade out when the finger lifts. A new player
// sees a hint where to drag until the tutorial has moved on, and a tip that walks through the
// first steps: drag to walk, walk into a ripe tree, gather what the cards ask for. Each tip ends
// when its action is done (saved under kTipKey), and the last when the first card is complete.
class TouchPanel : public TouchController {
  public:
    ENGINE_CLONEABLE(TouchPanel)

    engine::Ref<engine::CanvasGroup> Group_Sight;
    // Helps convert world positions into interface positions.
    engine::Ref<engine::RectTransform> rect_PlayerPos;
    engine::Ref<engine::RectTransform> rect_bg;
    engine::Ref<engine::RectTransform> rect_drag;
    // Panel units.
    float f_MaxDistance = 50;
    engine::Ref<engine::GameObject> go_Guide;
    bool b_Guide = false;
    engine::Ref<engine::GameObject> go_GuideTip;
    engine::Ref<engine::Text> tx_GuideTip;
    // While the tree tip shows, this mark points at the nearest ripe tree (panel units above it).
    engine::Ref<engine::RectTransform> rect_TreeMark;
    static constexpr float kTreeMarkLift = 340;

    // The first steps' tips, in order, and the saved index of the one showing.
    enum class Tip { Move = 0, Tree = 1, Gather = 2 };
    static constexpr const char* kTipKey = "GuideTip";
    static const char* TipText(Tip tip);
    // The saved step (Move when none was saved).
    static Tip SavedTip();

    static constexpr float kFadeSeconds = 0.1f;

    void OnTouchDown(glm::vec2 screen, glm::vec2 uiPos) override;
    void OnTouchMove(glm::vec2 angle, glm::vec2 screen, glm::vec2 uiPos) override;
    void OnTouchUp(glm::vec2 screen, glm::vec2 uiPos) override;
    void Update() override;
    void SuperOnStart() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    void OnGuideChanged();
    void OnStackChanged();
    void Advance(Tip reached);
    void ShowTip();
    void PointAtTree();
    void StopListening();
    void Fade(float from, float to);
    engine::ListenerKey guideListener_;
    engine::ListenerKey stackListener_;
    Tip tip_ = Tip::Move;
    bool listening_ = false;
};

}  // namespace grove

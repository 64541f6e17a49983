#pragma once
#include "game/base/Delegates.h"

namespace grove {

// How a player wants the game shown, beside the sound switches: the interface scale, the number
// notation and reduced motion. Stored at once; the change event lets what shows them follow.
class PlayerOptions {
  public:
    static constexpr const char* kUiScaleKey = "Setting_UiScale";
    static constexpr const char* kNotationKey = "Setting_Notation";
    static constexpr const char* kReducedMotionKey = "Setting_ReducedMotion";
    static constexpr float kMinUiScale = 0.8f;
    static constexpr float kMaxUiScale = 1.5f;

    enum class Notation : int { Short = 0, Scientific = 1 };

    // Text and buttons, 80 % to 150 % (a stored value outside counts as 100 %).
    static float UiScale();
    static void SetUiScale(float scale);
    static Notation NumberNotation();
    static void SetNumberNotation(Notation notation);
    // No screen shakes or camera impulses.
    static bool ReducedMotion();
    static void SetReducedMotion(bool reduced);

    static ED_Void& OnChanged();
};

}  // namespace grove

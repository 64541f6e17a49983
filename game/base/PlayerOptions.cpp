/*
 * Reads and writes the display settings through GamePlayerPrefs and announces changes. Each setter
 * stores first and then invokes OnChanged, so a listener that calls a getter sees the new value.
 * The getters turn a stored value they can't use into a default instead of passing it on.
 */
#include "game/base/PlayerOptions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Statics.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "game/base/GamePlayerPrefs.h"

namespace grove {

float PlayerOptions::UiScale() {
    float scale = GamePlayerPrefs::GetFloat(kUiScaleKey, 1.0f);
    return std::isfinite(scale) && scale >= kMinUiScale && scale <= kMaxUiScale ? scale : 1.0f;
}

void PlayerOptions::SetUiScale(float scale) {
    // Without this check NaN would pass through the clamp and be stored. Infinity is ignored too,
    // while a finite 2.0 is stored as 1.5.
    if (!std::isfinite(scale)) return;
    GamePlayerPrefs::SetFloat(kUiScaleKey, std::clamp(scale, kMinUiScale, kMaxUiScale));
    engine::Canvas::SetUserScale(UiScale());
    OnChanged().Invoke();
}

PlayerOptions::Notation PlayerOptions::NumberNotation() {
    // Asked for every number shown: kept while the store holds the same values.
    static uint64_t seen = ~uint64_t{0};
    static Notation notation = Notation::Short;
    if (seen != engine::PlayerPrefs::ChangeCount()) {
        notation = GamePlayerPrefs::GetInt(kNotationKey, 0) == static_cast<int>(Notation::Scientific)
                       ? Notation::Scientific
                       : Notation::Short;
        seen = engine::PlayerPrefs::ChangeCount();  // after the read, which may write the default
    }
    return notation;
}

void PlayerOptions::SetNumberNotation(Notation notation) {
    GamePlayerPrefs::SetInt(kNotationKey, static_cast<int>(notation));
    OnChanged().Invoke();
}

bool PlayerOptions::ReducedMotion() {
    // Exactly 1 counts as on; any other stored number reads as off.
    return GamePlayerPrefs::GetInt(kReducedMotionKey, 0) == 1;
}

void PlayerOptions::SetReducedMotion(bool reduced) {
    GamePlayerPrefs::SetInt(kReducedMotionKey, reduced ? 1 : 0);
    OnChanged().Invoke();
}

ED_Void& PlayerOptions::OnChanged() {
    static ED_Void changed;
    static const bool registered = [] {
        // The reset swaps in an empty event, so listeners have to subscribe again after it.
        engine::Statics::OnReset([] { changed = ED_Void{}; });
        return true;
    }();
    (void)registered;
    return changed;
}

}  // namespace grove

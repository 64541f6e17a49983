/*
 * Connects a choice row to one player option, picked by the option field. Selected turns the
 * stored value into a row index and Apply turns an index back into a value, so both must keep the
 * same order.
 */
#include "game/settings/PlayerOptionChoice.h"

#include <cmath>
#include <iterator>

#include "game/base/PlayerOptions.h"

namespace grove {

int PlayerOptionChoice::Selected() const {
    switch (option) {
        case Option::UiScale: {
            // The nearest of the offered scales.
            int best = 0;
            // The strict comparison keeps the smaller scale on a tie: 1.375 lies 0.125 from both
            // 1.25 and 1.5, so index 2 (1.25) stays.
            for (int i = 1; i < static_cast<int>(std::size(kScales)); ++i)
                if (std::abs(kScales[i] - PlayerOptions::UiScale()) <
                    std::abs(kScales[best] - PlayerOptions::UiScale()))
                    best = i;
            return best;
        }
        case Option::Notation:
            return static_cast<int>(PlayerOptions::NumberNotation());
        case Option::Motion:
            return PlayerOptions::ReducedMotion() ? 1 : 0;
    }
    return 0;
}

void PlayerOptionChoice::Apply(int index) {
    switch (option) {
        case Option::UiScale:
            if (index >= 0 && index < static_cast<int>(std::size(kScales)))
                PlayerOptions::SetUiScale(kScales[index]);
            return;
        case Option::Notation:
            // Checked before the cast, so an extra button in the row cannot store a notation
            // outside these two.
            if (index == 0 || index == 1)
                PlayerOptions::SetNumberNotation(static_cast<PlayerOptions::Notation>(index));
            return;
        case Option::Motion:
            if (index == 0 || index == 1) PlayerOptions::SetReducedMotion(index == 1);
            return;
    }
}

}  // namespace grove

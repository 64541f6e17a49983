#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "game/save/Scientific.h"

namespace grove {

struct CharacterGainTemplate;

// The ladder of character gains: the steps of the character-gain table, bought one after the
// other with gold. The steps bought are the archive count CharacterLevel; each adds its
// AddEffect to the gain total Gain/<gain type>, which the effect probes and the walk read.
class CharacterGains {
  public:
    // The rows that can be steps, in table order: a row without a known gain type or with a price
    // that does not parse is logged and left out.
    static const std::vector<std::shared_ptr<CharacterGainTemplate>>& Steps();
    // Steps bought, within 0 .. the number of steps (a stored count past the end is logged and
    // read as the end).
    static int Bought();
    // The next step to buy; null when every step is bought.
    static std::shared_ptr<CharacterGainTemplate> Next();
    static std::optional<Scientific> Price(const CharacterGainTemplate& step);
    // The next step exists and the player level has reached its unlock level.
    static bool IsNextUnlocked();
    // ... and the gold covers its price.
    static bool CanBuyNext();
    // Spends the next step's price, counts the step and adds its effect, as one change, and
    // plays "upgrade"; false (nothing changes) when CanBuyNext does not hold.
    static bool BuyNext();
};

}  // namespace grove

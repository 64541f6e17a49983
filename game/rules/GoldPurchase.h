#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Event.h"
#include "game/save/Scientific.h"

namespace grove {

// Buying with gold: a price read from a table cell, the affordability test against the live
// gold counter and the purchase itself, which spends the gold and raises what was bought as one
// change of the store (a kill in between keeps neither).
class GoldPurchase {
  public:
    // The price in a table cell: a plain digit text. Anything else is logged (once per owner, the
    // row `key` of `table`) and gives nothing, so a cell that does not parse never makes a thing
    // free.
    static std::optional<Scientific> ParsePrice(std::string_view text, std::string_view table,
                                                std::string_view key);

    // Whether the gold balance covers `price`; false while no gold counter is live.
    static bool CanAfford(const Scientific& price);

    // Spends `price` and runs `raise` in one transaction; false (and nothing changes) when the
    // gold does not cover it.
    static bool Buy(const Scientific& price, const std::function<void()>& raise);

    // Raised after every purchase with its price.
    static engine::Event<const Scientific&>& OnBought();
};

}  // namespace grove

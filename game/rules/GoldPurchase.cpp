/*
 * Turns price cells into gold amounts and spends gold for whatever the caller wants raised. A
 * caller parses the cell with ParsePrice, may test CanAfford, then hands price and action to Buy,
 * which tests the live gold counter itself, changes the store and then tells the OnBought
 * listeners.
 */
#include "game/rules/GoldPurchase.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/config/CurrencyTypes.h"
#include "game/save/CurrencyLargeNumber.h"
#include "game/save/LargeNumberController.h"

namespace grove {
namespace {

// Owners already logged. Inserting one succeeds just the first time, so a cell read again and
// again is logged once, until a reset empties the set.
std::set<std::string, std::less<>>& Reported() {
    static std::set<std::string, std::less<>> reported;
    static const bool registered = [] {
        engine::Statics::OnReset([] { reported.clear(); });
        return true;
    }();
    (void)registered;
    return reported;
}

CurrencyLargeNumber* Gold() {
    return CurrencyLargeNumber::Instance(LargeNumberType::Gold);
}

}  // namespace

std::optional<Scientific> GoldPurchase::ParsePrice(std::string_view text, std::string_view table,
                                                   std::string_view key) {
    // "1200" passes; "-5", "1.5" and "1e6" do not.
    bool digits =
        !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) {
        const std::string owner = std::string(table) + " " + std::string(key);
        if (Reported().insert(owner).second)
            engine::Log::Error(owner + ": the price \"" + std::string(text) +
                               "\" is no whole number of gold, so it cannot be bought");
        return std::nullopt;
    }
    return LargeNumberController::ToScientificCountForTemp(text);
}

bool GoldPurchase::CanAfford(const Scientific& price) {
    CurrencyLargeNumber* gold = Gold();
    return gold && gold->CompareTheSize(price);
}

bool GoldPurchase::Buy(const Scientific& price, const std::function<void()>& raise) {
    CurrencyLargeNumber* gold = Gold();
    if (!gold || !gold->CompareTheSize(price)) return false;
    {
        // The braces close the transaction before OnBought fires, so listeners run outside it,
        // after both the spending and the raise.
        engine::PlayerPrefs::Transaction transaction;
        gold->Use(price);
        if (raise) raise();
    }
    OnBought().Invoke(price);
    return true;
}

engine::Event<const Scientific&>& GoldPurchase::OnBought() {
    static engine::Event<const Scientific&> event;
    static const bool registered = [] {
        engine::Statics::OnReset([] { event.Clear(); });
        return true;
    }();
    (void)registered;
    return event;
}

}  // namespace grove

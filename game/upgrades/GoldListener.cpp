/*
 * Keeps at most one callback on the gold counter: a new subscription first drops the earlier one,
 * and a second stop does nothing.
 */
#include "game/upgrades/GoldListener.h"

#include "game/save/CurrencyLargeNumber.h"

namespace grove {

void GoldListener::Listen(std::function<void(LargeNumberType, Scientific)> onChange) {
    Stop();
    CurrencyLargeNumber* gold = CurrencyLargeNumber::Instance(LargeNumberType::Gold);
    if (!gold) return;
    counter_ = gold;
    key_ = gold->AddCallback(std::move(onChange));
    listening_ = true;
}

void GoldListener::Stop() {
    // The counter can be gone by now, and its callback list with it.
    if (listening_)
        if (CurrencyLargeNumber* gold = counter_.get()) gold->RemoveCallback(key_);
    listening_ = false;
    counter_.Reset();
}

}  // namespace grove

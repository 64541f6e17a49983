#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/config/CurrencyTypes.h"
#include "game/save/Scientific.h"

namespace grove {

class CurrencyLargeNumber;

// A subscription to the gold counter's changes that can be dropped safely whichever of the two
// goes first.
class GoldListener {
  public:
    GoldListener() = default;
    // A copy (a cloned component) starts without a subscription.
    GoldListener(const GoldListener&) {}
    GoldListener& operator=(const GoldListener&) = delete;

    // Replaces an earlier subscription; nothing when no gold counter is live.
    void Listen(std::function<void(LargeNumberType, Scientific)> onChange);
    void Stop();
    ~GoldListener() { Stop(); }

  private:
    engine::Ref<CurrencyLargeNumber> counter_;
    engine::ListenerKey key_{};
    bool listening_ = false;
};

}  // namespace grove

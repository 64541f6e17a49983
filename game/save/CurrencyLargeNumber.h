#pragma once
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"
#include "game/base/Delegates.h"
#include "game/base/KeyedInstance.h"
#include "game/config/CurrencyTypes.h"
#include "game/save/Scientific.h"

namespace engine {
class Text;
}

namespace grove {

// The gold counter of the main screen and the one place where gold changes: it adds, spends,
// compares, shows and saves the amount (every change committed to the store at once).
class CurrencyLargeNumber : public CommonInheritTool,
                            public KeyedInstance<LargeNumberType, CurrencyLargeNumber> {
  public:
    ENGINE_CLONEABLE(CurrencyLargeNumber)
    CurrencyLargeNumber() = default;
    CurrencyLargeNumber(const CurrencyLargeNumber& other);

    LargeNumberType largeNumberType = LargeNumberType::Gold;
    engine::Ref<engine::Text> tx_Currency;
    Scientific lis_Scientifics;
    ED_2Param<LargeNumberType, Scientific> ED_OnCurrencyChange;

    void Awake() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

    void InitCurrency();
    void Add(const Scientific& add);
    void Add(int add);
    void Add(std::string_view add);
    // Callers check CompareTheSize first; spending more than there is leaves zero.
    void Use(const Scientific& add);
    void Use(int add);
    // True when the amount is at least the value.
    bool CompareTheSize(const Scientific& compare) const;
    bool CompareTheSize(int b) const;

    // The same listener (an object and its method) may be added twice; each removal takes one.
    template <class T>
    void AddCallback(T* target, void (T::*method)(LargeNumberType, Scientific)) {
        ED_OnCurrencyChange.Add(target, method);
    }
    template <class T>
    void RemoveCallback(T* target, void (T::*method)(LargeNumberType, Scientific)) {
        ED_OnCurrencyChange.Remove(target, method);
    }
    engine::ListenerKey AddCallback(std::function<void(LargeNumberType, Scientific)> callback);
    void RemoveCallback(const engine::ListenerKey& callback);
    void DoCallback();

    // Every gain and every payment of an amount, from any counter or the saved amount (what the
    // gold achievements count). The amount is what really changed hands.
    static ED_2Param<LargeNumberType, double>& ED_OnGained();
    static ED_2Param<LargeNumberType, double>& ED_OnSpent();
    // Adds to the stored amount of a type with no live counter (a reward paid off screen).
    static void AddSaved(LargeNumberType type, const Scientific& add);

  private:
    void Changed();
    // The amount shown again, as the number notation may have changed.
    void ShowAmount();
    static void Announce(ED_2Param<LargeNumberType, double>& event, LargeNumberType type, double amount);
    std::string Key() const;
    std::string OwnerName() const;
};

}  // namespace grove

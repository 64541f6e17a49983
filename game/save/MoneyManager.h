#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/base/Delegates.h"
#include "game/base/Singleton.h"
#include "game/config/CurrencyTypes.h"

namespace grove {

// Holds the plain-count currencies (diamonds). Every change is stored and synced at once.
class MoneyManager : public Singleton<MoneyManager> {
  public:
    ENGINE_CLONEABLE(MoneyManager)
    MoneyManager() = default;
    // A copy starts with no records: the balances live in the store, not in the component.
    MoneyManager(const MoneyManager& other) : Singleton(other) {}

    class MoneyData {
      public:
        explicit MoneyData(MoneyType type);
        MoneyType en_CurrencyType;
        // Receives the new balance.
        ED_Void_I ED_OnBalanceChanged;
        int i_Count = 0;

        // `from` names the source of the change; it is not used. Neither checks the balance.
        void Add(int count, std::string_view from);
        void Use(int count, std::string_view from);
        std::string Key() const;

      private:
        void Changed();
    };

    // Created on first request from the stored balance.
    MoneyData& GetMoney(MoneyType moneyType);
    void Add(MoneyType moneyType, int count, std::string_view from);
    void Use(MoneyType moneyType, int count, std::string_view from);

  private:
    std::map<MoneyType, std::unique_ptr<MoneyData>> dic_MoneyData;
};

}  // namespace grove

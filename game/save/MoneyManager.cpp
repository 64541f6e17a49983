/*
 * Keeps one balance in memory per currency type and writes it through to the saved preferences.
 * The first request for a type loads its stored count; a change made by Add or Use ends in
 * Changed, which stores and saves the count before telling the listeners, so a listener that
 * throws cannot lose it.
 */
#include "game/save/MoneyManager.h"

#include <exception>
#include <limits>

#include "engine/core/Log.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/save/ClampedInt.h"

namespace grove {

MoneyManager::MoneyData::MoneyData(MoneyType type) : en_CurrencyType(type) {}

std::string MoneyManager::MoneyData::Key() const {
    return "Currency_" + EnumString(en_CurrencyType);
}

void MoneyManager::MoneyData::Add(int count, std::string_view) {
    i_Count = AddClamped(i_Count, count);
    Changed();
}

void MoneyManager::MoneyData::Use(int count, std::string_view) {
    // Subtracts in 64 bits: with 5 held, a count of -2147483647 gives 2147483652, past the int
    // range, before the clamp.
    i_Count = ClampToInt(static_cast<long long>(i_Count) - count);
    Changed();
}

void MoneyManager::MoneyData::Changed() {
    GamePlayerPrefs::SetInt(Key(), i_Count);
    // Durable at once, like the archives.
    GamePlayerPrefs::Save();
    // Copied so that a listener which changes the balance again does not alter what later
    // listeners receive.
    const int balance = i_Count;
    ED_OnBalanceChanged.ForEach([&](const std::function<void(int)>& fn) {
        try {
            fn(balance);
        } catch (const std::exception& e) {
            engine::Log::Error("回调异常key:" + Key() + " " + e.what());
        } catch (...) {
            engine::Log::Error("回调异常key:" + Key());
        }
    });
}

MoneyManager::MoneyData& MoneyManager::GetMoney(MoneyType moneyType) {
    auto& data = dic_MoneyData[moneyType];
    if (!data) {
        data = std::make_unique<MoneyData>(moneyType);
        // Sets the count directly, so loading neither stores nor notifies.
        data->i_Count = GamePlayerPrefs::GetIntInRange(data->Key(), 0, 0, std::numeric_limits<int>::max());
    }
    return *data;
}

void MoneyManager::Add(MoneyType moneyType, int count, std::string_view from) {
    GetMoney(moneyType).Add(count, from);
}

void MoneyManager::Use(MoneyType moneyType, int count, std::string_view from) {
    GetMoney(moneyType).Use(count, from);
}

}  // namespace grove

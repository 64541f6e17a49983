#include "game/save/CurrencyLargeNumber.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/save/LargeNumberController.h"

namespace grove {

CurrencyLargeNumber::CurrencyLargeNumber(const CurrencyLargeNumber& other)
    : CommonInheritTool(other),
      KeyedInstance(other),
      largeNumberType(other.largeNumberType),
      tx_Currency(other.tx_Currency),
      lis_Scientifics(other.lis_Scientifics) {}

void CurrencyLargeNumber::RemapRefs(const engine::CloneMap& map) {
    map.Remap(tx_Currency);
}

void CurrencyLargeNumber::Awake() {
    AddInstance(largeNumberType, this);
    InitCurrency();
}

std::string CurrencyLargeNumber::OwnerName() const {
    return gameObject() ? gameObject()->name() : name();
}

std::string CurrencyLargeNumber::Key() const {
    return EnumString(largeNumberType);
}

void CurrencyLargeNumber::InitCurrency() {
    lis_Scientifics = LargeNumberController::PlayerPrefsGet(Key());
    LargeNumberController::SetLargeNumberText(tx_Currency.get(), lis_Scientifics);
}

void CurrencyLargeNumber::Changed() {
    LargeNumberController::SetLargeNumberText(tx_Currency.get(), lis_Scientifics);
    DoCallback();
    LargeNumberController::PlayerPrefsSet(lis_Scientifics, Key());
    // Durable at once, like the archives: gold is what a player misses first.
    GamePlayerPrefs::Save();
}

void CurrencyLargeNumber::Add(const Scientific& add) {
    LargeNumberController::AddBalance(lis_Scientifics, add);
    Changed();
    // The achievement progress EarnGold (+ add.GetDouble()) is counted here once the task
    // progress lands.
}

void CurrencyLargeNumber::Add(int add) {
    Add(LargeNumberController::ToScientificCountForFloat(static_cast<float>(add)));
}

void CurrencyLargeNumber::Add(std::string_view add) {
    Add(LargeNumberController::ToScientificCountForTemp(add));
}

void CurrencyLargeNumber::Use(const Scientific& add) {
    LargeNumberController::SubBalance(lis_Scientifics, add);
    Changed();
    // The achievement progress SpendGold (+ add.GetDouble()) is counted here once the task
    // progress lands.
}

void CurrencyLargeNumber::Use(int add) {
    Use(LargeNumberController::ToScientificCountForFloat(static_cast<float>(add)));
}

bool CurrencyLargeNumber::CompareTheSize(const Scientific& compare) const {
    return LargeNumberController::CompareTheSize(lis_Scientifics, compare) >= 0;
}

bool CurrencyLargeNumber::CompareTheSize(int b) const {
    return LargeNumberController::CompareTheSize(lis_Scientifics, b) >= 0;
}

engine::ListenerKey CurrencyLargeNumber::AddCallback(
    std::function<void(LargeNumberType, Scientific)> callback) {
    return ED_OnCurrencyChange.Add(std::move(callback));
}

void CurrencyLargeNumber::RemoveCallback(const engine::ListenerKey& callback) {
    ED_OnCurrencyChange.Remove(callback);
}

void CurrencyLargeNumber::DoCallback() {
    ED_OnCurrencyChange.ForEach([&](const std::function<void(LargeNumberType, Scientific)>& fn) {
        try {
            fn(largeNumberType, lis_Scientifics);
        } catch (const std::exception& e) {
            engine::Log::Error("回调异常key:" + OwnerName() + " " + e.what());
        } catch (...) {
            engine::Log::Error("回调异常key:" + OwnerName());
        }
    });
}

}  // namespace grove

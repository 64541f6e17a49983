/*
 * Holds one large-number balance in memory and keeps the label, the listeners and the store in
 * step with it. Awake loads the stored amount; Add and Use then change it through
 * LargeNumberController and pass through Changed, which redraws, notifies, writes and flushes.
 * After that the static gained and spent events report the flow. AddSaved goes straight to the
 * store and leaves live counters alone.
 */
#include "game/save/CurrencyLargeNumber.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/PlayerOptions.h"
#include "game/save/LargeNumberController.h"

namespace grove {

// The listeners of ED_OnCurrencyChange are not copied, so a clone starts with none. The copied
// amount lasts until the clone's Awake loads the stored one.
CurrencyLargeNumber::CurrencyLargeNumber(const CurrencyLargeNumber& other)
    : CommonInheritTool(other),
      KeyedInstance(other),
      largeNumberType(other.largeNumberType),
      tx_Currency(other.tx_Currency),
      lis_Scientifics(other.lis_Scientifics) {}

void CurrencyLargeNumber::RemapRefs(const engine::CloneMap& map) {
    // A fresh copy still refers to the source's label; the map swaps in the matching label of the
    // clone.
    map.Remap(tx_Currency);
}

void CurrencyLargeNumber::Awake() {
    AddInstance(largeNumberType, this);
    InitCurrency();
    PlayerOptions::OnChanged().Add(this, &CurrencyLargeNumber::ShowAmount);
}

void CurrencyLargeNumber::OnDestroy() {
    // Pairs with the Add in Awake; without it the options event would go on calling a destroyed
    // counter.
    PlayerOptions::OnChanged().Remove(this, &CurrencyLargeNumber::ShowAmount);
}

void CurrencyLargeNumber::ShowAmount() {
    LargeNumberController::SetLargeNumberText(tx_Currency.get(), lis_Scientifics);
}

std::string CurrencyLargeNumber::OwnerName() const {
    return gameObject() ? gameObject()->name() : name();
}

// AddSaved builds its key the same way, so both reach the same record. Change them together.
std::string CurrencyLargeNumber::Key() const {
    return EnumString(largeNumberType);
}

// Runs no listeners: loading is not a change. A key that was never written gives zero.
void CurrencyLargeNumber::InitCurrency() {
    lis_Scientifics = LargeNumberController::PlayerPrefsGet(Key());
    ShowAmount();
}

// Listeners run before the write, so one that reads the store still finds the old amount. If a
// listener calls Add or Use, the outer call afterwards writes the member as it then stands, so the
// nested change is kept.
void CurrencyLargeNumber::Changed() {
    ShowAmount();
    DoCallback();
    LargeNumberController::PlayerPrefsSet(lis_Scientifics, Key());
    // Durable at once, like the archives: gold is what a player misses first.
    GamePlayerPrefs::Save();
}

namespace {
struct Flows {
    ED_2Param<LargeNumberType, double> gained, spent;
};
Flows& TheFlows() {
    static Flows flows;
    static bool registered = false;
    if (!registered) {
        registered = true;
        // Assigns fresh events instead of destroying the object, so references handed out earlier
        // stay valid but their listeners are gone.
        engine::Statics::OnReset([] { flows = Flows{}; });
    }
    return flows;
}
}  // namespace

ED_2Param<LargeNumberType, double>& CurrencyLargeNumber::ED_OnGained() {
    return TheFlows().gained;
}
ED_2Param<LargeNumberType, double>& CurrencyLargeNumber::ED_OnSpent() {
    return TheFlows().spent;
}

void CurrencyLargeNumber::Announce(ED_2Param<LargeNumberType, double>& event, LargeNumberType type,
                                   double amount) {
    // Written as a negation so that NaN is turned away too, along with zero.
    if (!(amount > 0)) return;
    event.ForEach([&](const std::function<void(LargeNumberType, double)>& fn) {
        try {
            fn(type, amount);
        } catch (const std::exception& e) {
            engine::Log::Error("回调异常key:" + EnumString(type) + " " + e.what());
        } catch (...) {
            engine::Log::Error("回调异常key:" + EnumString(type));
        }
    });
}

// For use without a live counter of this type. A counter holding 500 would not see the store
// raised to 600, and its next gain of 10 would write 510.
void CurrencyLargeNumber::AddSaved(LargeNumberType type, const Scientific& add) {
    std::string key = EnumString(type);
    Scientific saved = LargeNumberController::PlayerPrefsGet(key);
    LargeNumberController::AddBalance(saved, add);
    LargeNumberController::PlayerPrefsSet(saved, key);
    GamePlayerPrefs::Save();
    Announce(ED_OnGained(), type, add.GetDouble());
}

void CurrencyLargeNumber::Add(const Scientific& add) {
    LargeNumberController::AddBalance(lis_Scientifics, add);
    Changed();
    Announce(ED_OnGained(), largeNumberType, add.GetDouble());
}

// Zero or a negative int becomes a zero amount: the counter still redraws, notifies and saves, but
// no gain is announced.
void CurrencyLargeNumber::Add(int add) {
    Add(LargeNumberController::ToScientificCountForInt(add));
}

void CurrencyLargeNumber::Add(std::string_view add) {
    Add(LargeNumberController::ToScientificCountForTemp(add));
}

void CurrencyLargeNumber::Use(const Scientific& add) {
    // Read first, because the subtraction overwrites it. With 300 held and 500 asked, the balance
    // ends at 0 and min(500, 300) announces 300.
    double before = lis_Scientifics.GetDouble();
    LargeNumberController::SubBalance(lis_Scientifics, add);
    Changed();
    // Spending more than there is pays only what there was.
    Announce(ED_OnSpent(), largeNumberType, std::min(add.GetDouble(), before));
}

void CurrencyLargeNumber::Use(int add) {
    Use(LargeNumberController::ToScientificCountForInt(add));
}

// Equal counts as enough: 500 held covers a price of 500.
bool CurrencyLargeNumber::CompareTheSize(const Scientific& compare) const {
    return LargeNumberController::CompareTheSize(lis_Scientifics, compare) >= 0;
}

bool CurrencyLargeNumber::CompareTheSize(int b) const {
    return LargeNumberController::CompareTheSize(lis_Scientifics, b) >= 0;
}

// std::function objects cannot be compared, so the returned key is what identifies the callback
// for removal.
engine::ListenerKey CurrencyLargeNumber::AddCallback(
    std::function<void(LargeNumberType, Scientific)> callback) {
    return ED_OnCurrencyChange.Add(std::move(callback));
}

void CurrencyLargeNumber::RemoveCallback(const engine::ListenerKey& callback) {
    ED_OnCurrencyChange.Remove(callback);
}

// Each call has its own try, so a listener that throws stops neither the next one nor the save
// that follows in Changed.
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

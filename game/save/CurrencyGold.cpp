#include "game/save/CurrencyGold.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace grove {

CurrencyGold::CurrencyGold(const CurrencyGold& other)
    : CommonInheritTool(other),
      KeyedInstance(other),
      sp_Icon(other.sp_Icon),
      tx_Currency(other.tx_Currency),
      en_CurrencyType(other.en_CurrencyType) {}

void CurrencyGold::RemapRefs(const engine::CloneMap& map) {
    map.Remap(sp_Icon);
    map.Remap(tx_Currency);
}

void CurrencyGold::Awake() {
    AddInstance(en_CurrencyType, this);
    MoneyManager* money = MoneyManager::Instance();
    if (!money) return;
    c_CurrencyData = &money->GetMoney(en_CurrencyType);
    c_CurrencyData->ED_OnBalanceChanged.Add(this, &CurrencyGold::OnCurrencyChanged);
    OnCurrencyChanged(c_CurrencyData->i_Count);
}

void CurrencyGold::OnDestroy() {
    // The records live in the manager, which may be gone already at shutdown.
    if (c_CurrencyData && MoneyManager::Instance())
        c_CurrencyData->ED_OnBalanceChanged.Remove(this, &CurrencyGold::OnCurrencyChanged);
    c_CurrencyData = nullptr;
    if (Instance(en_CurrencyType) == this) RemoveInstance(en_CurrencyType);
}

void CurrencyGold::Show(int count) {
    i_GoldCount = count;
    if (engine::Text* text = tx_Currency.get()) text->text = std::to_string(count);
}

void CurrencyGold::OnCurrencyChanged(int count) {
    // A count still running stops where it is, and the new one starts from there.
    engine::Tweens::Kill(engine::TweenTag(this));
    engine::Tweens::To<int>([this] { return i_GoldCount; }, [this](int v) { Show(v); }, count, kCountSeconds)
        .SetTarget(this);
}

}  // namespace grove

#pragma once
#include <map>

#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"
#include "game/config/CurrencyTypes.h"
#include "game/save/MoneyManager.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace grove {

// The diamond counter: shows a plain-count currency and counts up or down to each new balance
// over 0.3 s.
class CurrencyGold : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(CurrencyGold)
    CurrencyGold() = default;
    CurrencyGold(const CurrencyGold& other);

    static constexpr float kCountSeconds = 0.3f;

    engine::Ref<engine::Image> sp_Icon;
    engine::Ref<engine::Text> tx_Currency;
    MoneyType en_CurrencyType = MoneyType::Diamond;

    static CurrencyGold* Instance(MoneyType moneyType);
    static void AddInstance(MoneyType moneyType, CurrencyGold* currencyGold);
    static void RemoveInstance(MoneyType moneyType);

    void Awake() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

    void OnCurrencyChanged(int count);
    // The amount shown at this moment.
    int shownCount() const { return i_GoldCount; }

  private:
    void Show(int count);
    static std::map<MoneyType, engine::Ref<CurrencyGold>>& dic_Instance();

    int i_GoldCount = 0;
    MoneyManager::MoneyData* c_CurrencyData = nullptr;
};

}  // namespace grove

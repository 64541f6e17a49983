#pragma once
#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"
#include "game/base/KeyedInstance.h"
#include "game/config/CurrencyTypes.h"
#include "game/save/MoneyManager.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace grove {

// The diamond counter: shows a plain-count currency and counts up or down to each new balance
// over 0.3 s.
class CurrencyGold : public CommonInheritTool, public KeyedInstance<MoneyType, CurrencyGold> {
  public:
    ENGINE_CLONEABLE(CurrencyGold)
    CurrencyGold() = default;
    CurrencyGold(const CurrencyGold& other);

    static constexpr float kCountSeconds = 0.3f;

    engine::Ref<engine::Image> sp_Icon;
    engine::Ref<engine::Text> tx_Currency;
    MoneyType en_CurrencyType = MoneyType::Diamond;

    void Awake() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

    void OnCurrencyChanged(int count);
    // The amount shown at this moment.
    int shownCount() const { return i_GoldCount; }

  private:
    void Show(int count);

    int i_GoldCount = 0;
    MoneyManager::MoneyData* c_CurrencyData = nullptr;
};

}  // namespace grove

#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "game/base/CommonInheritTool.h"
#include "game/config/TableEnums.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace grove {

struct BuffTemplate;

// One buff's button in the buff list: locked below its level, then free, active (with the time
// left), cooling (with the time left and the diamond price of starting again at once), free
// again. The rules and the listeners live in the static Buff.
class BuffItem : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(BuffItem)
    BuffItem() = default;
    // A copy has the parts and settings, not the original's subscription or tick.
    BuffItem(const BuffItem& other)
        : CommonInheritTool(other),
          buffType(other.buffType),
          unlockLevle(other.unlockLevle),
          img_bg(other.img_bg),
          img_icon(other.img_icon),
          tx_time(other.tx_time),
          tx_DiamondPrice(other.tx_DiamondPrice),
          tx_UnlockLevel(other.tx_UnlockLevel),
          go_Cooling(other.go_Cooling),
          go_Active(other.go_Active),
          go_Lock(other.go_Lock),
          go_Free(other.go_Free),
          go_Time(other.go_Time),
          btn_self(other.btn_self) {}

    static constexpr const char* kTick = "UpdateTime";

    BuffType buffType = BuffType::None;
    int unlockLevle = 4;

    engine::Ref<engine::Image> img_bg, img_icon;
    engine::Ref<engine::Text> tx_time, tx_DiamondPrice, tx_UnlockLevel;
    engine::Ref<engine::GameObject> go_Cooling, go_Active, go_Lock, go_Free, go_Time;
    engine::Ref<engine::Button> btn_self;

    bool b_timeCooling = false;
    bool b_active = false;
    std::shared_ptr<BuffTemplate> buffTemp;

    // The player's level reaches the unlock level.
    bool IsUnlocked() const;
    // Unlocked, neither active nor cooling.
    bool IsFree() const;

    void UpdateLevel();
    void UpdateTime();
    void OnClickSelf();

    void Awake() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    void StartTick();
    void SetLooks(bool cooling, bool active, bool free);
    void SetBackground(const char* sprite);
    engine::ListenerKey levelListener_{};
    bool listening_ = false;
    bool ticking_ = false;
};

}  // namespace grove

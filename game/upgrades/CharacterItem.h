#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"
#include "game/save/Scientific.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace grove {

struct CharacterGainTemplate;

// One step of the character-gain ladder: bought, the next (with its price and buy button),
// later, or locked by the player level; a tip with the gain's name opens from its icon.
class CharacterItem : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(CharacterItem)
    CharacterItem() = default;
    CharacterItem(const CharacterItem& other);

    // Heights of the tip box: a plain step, and the next or a locked one (a line more).
    static constexpr float kTipsHeight = 150;
    static constexpr float kTipsHeightTall = 200;

    engine::Ref<engine::Image> img_Bg;
    engine::Ref<engine::Image> img_Icon;
    engine::Ref<engine::Image> img_Tips;
    engine::Ref<engine::Button> btn_Tips;
    engine::Ref<engine::Button> btn_Upgrade;
    engine::Ref<engine::GameObject> go_Tips;
    engine::Ref<engine::GameObject> go_Lock;
    engine::Ref<engine::GameObject> go_Unlock;
    engine::Ref<engine::GameObject> go_CanUp;
    engine::Ref<engine::Text> tx_name;
    engine::Ref<engine::Text> tx_price;
    engine::Ref<engine::Text> tx_lock;
    // The gain's introduction in the tip; may be absent.
    engine::Ref<engine::Text> tx_tips;
    engine::Event<CharacterItem*> ED_OnClickTips;
    std::shared_ptr<engine::Sprite> sp_Have;
    std::shared_ptr<engine::Sprite> sp_UnHave;

    int UnlockLevel = 0;
    Scientific price;
    std::shared_ptr<CharacterGainTemplate> temp_gainData;

    // `level` is the 1-based step number, `qualityLevel` the steps bought.
    void SetData(int level, int unlockLevel, int playerLevel, int qualityLevel,
                 std::shared_ptr<CharacterGainTemplate> row);
    void UpdatePriceButton(const Scientific& newPrice);
    void OnClickTips();
    void OnClickUpgrade();
    void HideTips();

    void Awake() override;
    void Update() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    void SetTipsHeight(float height);
};

}  // namespace grove

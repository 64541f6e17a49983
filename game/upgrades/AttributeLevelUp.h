#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"
#include "game/base/Delegates.h"
#include "game/save/Archives.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace grove {

// A self-contained level button for one of the attribute families, paid in diamonds. Short of
// diamonds it offers a rewarded video instead, which raises the level once the video has been
// watched to the end.
class AttributeLevelUp : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(AttributeLevelUp)
    AttributeLevelUp() = default;
    AttributeLevelUp(const AttributeLevelUp& other);

    static constexpr float kShrunkScale = 0.8f;
    static constexpr float kBreathScale = 0.85f;

    ArchivesType en_ArchivesType = ArchivesType::Attribute_A;
    bool b_HaveAds = true;
    engine::Ref<engine::Image> sp_icon;
    engine::Ref<engine::Text> tx_price;
    engine::Ref<engine::Text> tx_level;
    engine::Ref<engine::Button> btn_Gold;
    engine::Ref<engine::Button> btn_Ads;
    engine::Ref<engine::Button> btn_Max;
    engine::Ref<engine::GameObject> go_Hide;
    engine::Ref<engine::ParticleSystem> particle;
    ED_Void ED_LevelUpCallback;
    int i_MaxLevel = -1;  // no maximum below 0
    std::string str_LevelFormat = "[{0}]";
    std::string str_PriceFormat = "${0}";
    int i_level = 0;
    int i_Price = 0;

    // The diamond price of level n of a family; `previous` for a family without a formula.
    static int PriceOf(ArchivesType family, int level, int previous);

    void UpdateLevel();
    void OnClickGlod();
    void OnClickAds();
    void OnClickMax();
    void LevelUp(int count);
    void MyPingPong(float from, float to, float delay);

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    engine::ListenerKey levelListener_{};
    engine::ListenerKey diamondListener_{};
    bool listening_ = false;
};

}  // namespace grove

#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace grove {

// Floating tips over the game: one shared text tip whose text is replaced by the next message,
// a score tip, a queue of icon-and-text banners at the top, one-off icon tips and a head-shot
// tip. Each tip leaves (animation "outtips", whose end calls "DestroyTips") a while after its
// last message; a banner plays "popuptop" once per queued message (its end calls "PopupNextTop").
class UGUITipsPanel : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(UGUITipsPanel)
    UGUITipsPanel() = default;
    UGUITipsPanel(const UGUITipsPanel& other) : engine::Behaviour(other) {}

    struct IconTipsData {
        std::string Icon;  // sprite name in the game atlas
        std::string Txt;
    };

    static constexpr const char* kTextTip = "UI/Prefabs/PopupTipsPanel";
    static constexpr const char* kStarTip = "UI/Prefabs/PopupStarPanel";
    static constexpr const char* kScoreTip = "UI/Prefabs/PopupScorePanel";
    static constexpr const char* kTopBanner = "UI/Prefabs/PopupTopPanel";
    static constexpr const char* kIconTip = "UI/Prefabs/PopupIconTips";
    static constexpr const char* kHeadShotTip = "UI/Prefabs/PopupHeadShotPanel";
    // How long a tip stays after its last message.
    static constexpr float kTextStay = 1.0f;
    static constexpr float kScoreStay = 0.5f;
    static constexpr float kHeadShotStay = 1.6f;

    static inline engine::Ref<UGUITipsPanel> mPopupTipsPanel{};
    static inline engine::Ref<UGUITipsPanel> mPopupScorePanel{};
    static inline engine::Ref<UGUITipsPanel> mPopupTopIconPanel{};
    static inline engine::Ref<UGUITipsPanel> mPopupHeadShotPanel{};

    engine::Ref<engine::Animator> mAnimator;
    std::vector<IconTipsData> lis_IconTipsData;

    // The string table's text of `key`, or the key itself.
    static void PopupForTemp(const std::string& key);
    static void PopupUI(const std::string& txt);
    static void PopupTips(const std::string& txt, engine::Color color);
    static void PopupStarTips(const std::string& txt);
    static void PopupTips(int txt);
    static void PopupTips(const std::string& icon, const std::string& txt);
    static void PopupIconTips(const std::string& icon);
    static void PopupShotTips(const std::string& key, bool shot);

    void SetText(const std::string& txt, engine::Color color);
    void SetScore(int txt);
    void SetIconText(const std::string& icon, const std::string& txt);
    void SetIcon(const std::string& icon);
    void SetHeadShot(const std::string& key, bool shot);
    void OpenAnimator();
    void PopupNextTips();
    void DestroyTipsUI();

    void Start() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    static UGUITipsPanel* Create(const std::string& path, const std::string& parentPath);
    engine::Animator* TakeAnimator();
    // Restarts the idle animation and the countdown to the leave animation.
    void Restart(float stay);
    void SetSprite(const std::string& element, const std::string& sprite);
};

}  // namespace grove

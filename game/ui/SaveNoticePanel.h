#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace grove {

// A small window over the game that tells the player what became of the saved game: repaired
// from a backup after damage, not reaching the disk (with a retry), or left untouched because
// the game's own files are broken.
class SaveNoticePanel : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(SaveNoticePanel)
    SaveNoticePanel() = default;
    SaveNoticePanel(const SaveNoticePanel& other)
        : engine::Behaviour(other),
          tx_Title(other.tx_Title),
          tx_Message(other.tx_Message),
          btn_Ok(other.btn_Ok),
          btn_Retry(other.btn_Retry) {}

    static constexpr const char* kPrefab = "UI/Prefabs/SaveNoticePanel";
    // How far the two buttons sit left and right of the middle.
    static constexpr float kButtonOffset = 170;

    engine::Ref<engine::Text> tx_Title;
    engine::Ref<engine::Text> tx_Message;
    engine::Ref<engine::Button> btn_Ok;
    engine::Ref<engine::Button> btn_Retry;

    // A problem that no store state shows (the tables failed to load); the next Watch shows it.
    static void SetInstallProblem(std::string text);
    // Opens the window when the saved game needs a word: once for a repair at open or a broken
    // install, and each time writes stop reaching the disk. Costs nothing while all is well, so
    // it is called every frame.
    static void Watch();
    // The open window, if any.
    static SaveNoticePanel* Current();

    void Show(const std::string& title, const std::string& message, bool retry);
    void OnClickOk();
    void OnClickRetry();

    void Awake() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;
};

}  // namespace grove

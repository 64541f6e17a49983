#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/rules/Absence.h"
#include "game/ui/UITool.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace grove {

// The window that greets a player who was away: how long, what grew, and what the features
// have to say (buffs that ran out, rewards ready).
class WelcomeBackPanel : public UITool {
  public:
    ENGINE_CLONEABLE(WelcomeBackPanel)

    static constexpr const char* kPath = "UI/Prefabs/WelcomeBackPanel";

    // Set by content.
    engine::Ref<engine::Button> btn_close;
    engine::Ref<engine::Text> tx_Away;
    engine::Ref<engine::Text> tx_Trees;
    engine::Ref<engine::Text> tx_Notes;

    // The texts the window shows for `report`: the time away, the trees, then the notes.
    static std::vector<std::string> Lines(const AbsenceReport& report);
    // Opens the window over the game when the absence was long enough and no tutorial step
    // is waiting for the player; true when it opened.
    static bool ShowFor(const AbsenceReport& report);

    void SuperOnStart() override;
    void OnClickClose();
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    bool closed_ = false;
};

}  // namespace grove

#pragma once
#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"

namespace grove {

class MapManager;
class GuidePanel;
class PlayerMove;

// Runs the game scene: builds the character, the map and the main interface in a fixed order,
// and turns the time the game spent in the background into trees.
class GameController : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(GameController)

    static inline GameController* Instance = nullptr;

    // Set by the scene.
    engine::Ref<MapManager> mapManager;
    engine::Ref<GuidePanel> guidePanel;
    engine::Ref<engine::GameObject> go_UIPlayerModel;
    // Set by InitPlayer.
    engine::Ref<PlayerMove> playerMove;

    static constexpr const char* kOfflineKey = "OfflineRestTime";

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    void InitPlayer();
    void InitGameUI();
    // Grows the trees of the absence stored under kOfflineKey, then forgets it.
    void ConvertAbsence();
};

}  // namespace grove

#pragma once
#include <string>

#include "engine/core/Coroutine.h"
#include "game/services/OrbApplicationImp.h"

namespace grove {

// The application object of the start scene: it brings up the service facade and, once the
// facade is ready, hands over to the game scene through the loading scene.
class GameApplication : public OrbApplicationImp {
  public:
    ENGINE_CLONEABLE(GameApplication)
    GameApplication() = default;
    GameApplication(const GameApplication& other) = default;

    static inline std::string StartupScene = "GameScene";
    static GameApplication* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Coroutine DelayStartGame();
    static inline engine::Ref<GameApplication> _instance{};
};

}  // namespace grove

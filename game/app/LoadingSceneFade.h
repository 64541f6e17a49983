#pragma once
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/app/LoadingScene.h"

namespace engine {
class CanvasGroup;
}

namespace grove {

// A full-screen cover faded in and out by its canvas group ("an"), on unscaled time so that a
// paused game still changes scene.
class LoadingSceneFade : public LoadingScene {
  public:
    ENGINE_CLONEABLE(LoadingSceneFade)

    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kRemoveDelay = 0.03f;

    engine::Ref<engine::CanvasGroup> image;

    void Awake() override;
    void Init() override;
    void Enter(std::function<void()> callback) override;
    void Exit(std::function<void()> callback) override;
    void RemapRefs(const engine::CloneMap& map) override { map.Remap(image); }

  private:
    void Fade(float to, std::function<void()> callback);
    engine::Coroutine LoadNextSceneAsync();
};

}  // namespace grove

#pragma once
#include <functional>
#include <string>

#include "game/base/CommonInheritTool.h"

namespace grove {

// The overlay scene through which every scene change passes: cover, release memory in an empty
// scene, load the target, uncover.
class LoadingScene : public CommonInheritTool {
  public:
    static inline bool Loading = false;
    static inline std::string NextScene = "";

    // Starts a change unless one is running; the loading scene is added on top of the current one.
    static void GotoScene(const std::string& nextSceneName, const std::string& loadingSceneName);

    virtual void Init() = 0;
    virtual void Enter(std::function<void()> callback) = 0;
    virtual void Exit(std::function<void()> callback) = 0;

    static constexpr const char* kBlankScene = "LoadingBlankScene";

  protected:
    LoadingScene() = default;
    LoadingScene(const LoadingScene& other) = default;
    static void RegisterReset();
};

}  // namespace grove

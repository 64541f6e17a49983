#include "game/app/LoadingBlankScene.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace grove {

void LoadingBlankScene::Start() {
    engine::Log::Info("Loading Blank Scene: release resources.");
    // C++ has no collector to force; releasing the caches is the whole job.
    engine::Resources::UnloadUnusedAssets();
}

}  // namespace grove

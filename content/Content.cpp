#include "content/Content.h"

#include "content/prefabs/Prefabs.h"
#include "content/scenes/Scenes.h"

namespace grove::content {

void RegisterAll() {
    RegisterStartScenes();
    RegisterLoadingScene();
    RegisterGameScene();
    RegisterInterfacePrefabs();
    RegisterCharacterPrefabs();
}

}  // namespace grove::content

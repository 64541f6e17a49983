/*
 * Fills the engine's registries with the game's atlases, sounds, scenes and prefabs in a single
 * call, which StartGame makes before it loads the first scene, as a scene must be registered
 * before it can be loaded by name.
 */
#include "content/Content.h"

#include "content/atlases/Atlases.h"
#include "content/prefabs/Prefabs.h"
#include "content/scenes/Scenes.h"
#include "content/sounds/Sounds.h"

namespace grove::content {

void RegisterAll() {
    // Prefabs take their sprites from the atlases, so these come first.
    RegisterAtlases();
    RegisterSounds();
    RegisterStartScenes();
    RegisterLoadingScene();
    RegisterGameScene();
    RegisterInterfacePrefabs();
    RegisterCharacterPrefabs();
    RegisterWorldPrefabs();
    RegisterWorldPanels();
    RegisterGoalPrefabs();
    RegisterBoostPrefabs();
    RegisterSettingsPrefabs();
    RegisterEquipPrefabs();
    RegisterTaskPrefabs();
    RegisterComebackPrefabs();
    RegisterUpgradePrefabs();
}

}  // namespace grove::content

/*
 * Hands scene builders to SceneManager under fixed names.
 */
#pragma once

namespace grove::content {

// Registers two scenes, "Application" and "LoadingBlankScene".
void RegisterStartScenes();
void RegisterLoadingScene();
void RegisterGameScene();

}  // namespace grove::content

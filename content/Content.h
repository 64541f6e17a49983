#pragma once

namespace grove::content {

// Registers every scene and prefab of the game with the engine.
void RegisterAll();

}  // namespace grove::content

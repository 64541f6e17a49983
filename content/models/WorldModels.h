#pragma once
#include <memory>

namespace engine {
class AnimatorController;
class GameObject;
class Mesh;
}  // namespace engine

namespace grove::content {

// The tree models ("Meshes/<model>", one shape per model of TempModels) and one material per
// tree kind and objPath folder ("Entities/Materials/<objPath>/<material>": a palette of trunk,
// leaves and fruit in the kind's colours).
void RegisterTreeModels();

// The character's model below `root`: body parts named for its animation, in the outfit of the
// objPath folder `variant` (0 or 1). Returns the model node (the animated object).
engine::GameObject* BuildCharacterModel(engine::GameObject& root, int variant);
// Idle, Walk (while "f_speed" is up) and Attack (trigger "t_attack") for that model.
std::shared_ptr<engine::AnimatorController> CharacterController();

}  // namespace grove::content

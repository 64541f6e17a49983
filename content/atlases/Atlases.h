#pragma once
#include <memory>

#include "engine/render/SpriteAtlas.h"

namespace grove::content {

// The three atlases of the interface, drawn from the tables' sprite names and registered as
// "UI/Game", "UI/Icon" and "UI/Editer".
void RegisterAtlases();

std::shared_ptr<engine::SpriteAtlas> BuildIconAtlas();
std::shared_ptr<engine::SpriteAtlas> BuildGameAtlas();
std::shared_ptr<engine::SpriteAtlas> BuildEditerAtlas();

}  // namespace grove::content

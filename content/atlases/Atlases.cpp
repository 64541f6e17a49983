#include "content/atlases/Atlases.h"

#include "engine/scene/Resources.h"

namespace grove::content {

void RegisterAtlases() {
    engine::Resources::Register<engine::SpriteAtlas>("UI/Game", BuildGameAtlas());
    engine::Resources::Register<engine::SpriteAtlas>("UI/Icon", BuildIconAtlas());
    engine::Resources::Register<engine::SpriteAtlas>("UI/Editer", BuildEditerAtlas());
}

}  // namespace grove::content

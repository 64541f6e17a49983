#include "content/atlases/Atlases.h"

#include "engine/scene/Resources.h"

namespace grove::content {

void RegisterAtlases() {
    // Drawn when first asked for: a run or a test that never shows an icon pays nothing.
    engine::Resources::RegisterLazy<engine::SpriteAtlas>("UI/Game", BuildGameAtlas);
    engine::Resources::RegisterLazy<engine::SpriteAtlas>("UI/Icon", BuildIconAtlas);
    engine::Resources::RegisterLazy<engine::SpriteAtlas>("UI/Editer", BuildEditerAtlas);
}

}  // namespace grove::content

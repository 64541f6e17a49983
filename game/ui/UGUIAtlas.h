#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace grove {

// Sprites of the interface by name from three atlases, each loaded on first use; every sprite
// looked up is cached, a missing one too.
class UGUIAtlas {
  public:
    enum class AtlasType { Game = 0, Icon = 1, Editer = 2 };

    struct SpriteAtlasInfo {
        std::shared_ptr<engine::SpriteAtlas> spriteAtlas;
        std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> sprites;
    };

    // Null when the atlas or the sprite does not exist.
    static std::shared_ptr<engine::Sprite> GetSprite(AtlasType type, const std::string& name);
    // The resource of an atlas: "UI/" + the type's name.
    static std::string ResourcePath(AtlasType type);

  private:
    static std::map<AtlasType, SpriteAtlasInfo>& atlas();
};

}  // namespace grove

/*
 * GetSprite fills a shared store on demand in two levels, an atlas for each type and then a sprite
 * for each name. A statics reset empties the store, so later lookups load again.
 */
#include "game/ui/UGUIAtlas.h"

#include "engine/core/Statics.h"
#include "engine/scene/Resources.h"

namespace grove {

std::map<UGUIAtlas::AtlasType, UGUIAtlas::SpriteAtlasInfo>& UGUIAtlas::atlas() {
    static std::map<AtlasType, SpriteAtlasInfo> store;
    static bool registered = false;
    // The flag keeps the reset hook to a single registration, since each lookup passes through
    // here.
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] { store.clear(); });
    }
    return store;
}

std::string UGUIAtlas::ResourcePath(AtlasType type) {
    switch (type) {
        case AtlasType::Game:
            return "UI/Game";
        case AtlasType::Icon:
            return "UI/Icon";
        case AtlasType::Editer:
            return "UI/Editer";
    }
    return "UI/";
}

std::shared_ptr<engine::Sprite> UGUIAtlas::GetSprite(AtlasType type, const std::string& name) {
    auto& store = atlas();
    auto found = store.find(type);
    if (found == store.end()) {
        SpriteAtlasInfo info;
        info.spriteAtlas = engine::Resources::Load<engine::SpriteAtlas>(ResourcePath(type));
        // A failed load is stored too, as a null atlas, and is not tried again until the store is
        // cleared.
        found = store.emplace(type, std::move(info)).first;
    }
    // This must be a reference: sprites added to a copy would be lost on return.
    SpriteAtlasInfo& info = found->second;
    auto sprite = info.sprites.find(name);
    if (sprite == info.sprites.end()) {
        std::shared_ptr<engine::Sprite> s = info.spriteAtlas ? info.spriteAtlas->GetSprite(name) : nullptr;
        sprite = info.sprites.emplace(name, std::move(s)).first;
    }
    return sprite->second;
}

}  // namespace grove

/*
 * Turns a texture name into its resource path: "Map" loads "UI/Texture/Map".
 */
#include "game/ui/UGUITexture.h"

#include "engine/scene/Resources.h"

namespace grove {

std::shared_ptr<engine::Texture> UGUITexture::Getexture(const std::string& name) {
    return engine::Resources::Load<engine::Texture>("UI/Texture/" + name);
}

}  // namespace grove

#pragma once
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace grove {

// Whole textures of the interface, loaded from "UI/Texture/" + name each time (not cached).
class UGUITexture {
  public:
    static std::shared_ptr<engine::Texture> Getexture(const std::string& name);
};

}  // namespace grove

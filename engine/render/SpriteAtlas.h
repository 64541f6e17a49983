#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// Sprites by name, usually cells of one or a few textures.
class SpriteAtlas {
  public:
    explicit SpriteAtlas(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // Adds or replaces the sprite under its name.
    void Add(std::shared_ptr<Sprite> sprite);
    // Null when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
    bool Contains(const std::string& name) const { return sprites_.count(name) > 0; }
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    std::vector<std::string> names() const;

  private:
    std::string name_;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace engine

#pragma once
#include <memory>

#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace engine {

// How a sprite turns: towards the camera, upright towards the camera (turning about y only), or
// with its object's rotation.
enum class Billboard { FaceCamera, Upright, None };

// A sprite drawn as a quad in the world at its object's position.
class SpriteRenderer : public Drawable {
  public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<Sprite> sprite) : sprite_(std::move(sprite)) {}
    ENGINE_CLONEABLE(SpriteRenderer)

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Color color = Color::White();
    bool flipX = false, flipY = false;
    Billboard billboard = Billboard::FaceCamera;
    // World size before the object's scale; zero takes the sprite's pixels / pixelsPerUnit.
    glm::vec2 size{0.0f};

    void Draw(WorldPass& pass) override;

  private:
    std::shared_ptr<Sprite> sprite_;
};

// A soft disc or a ring lying on the ground under its object (shadows, range marks).
class GroundDecal : public Drawable {
  public:
    enum class Shape { Blob, Ring };
    GroundDecal() : Drawable(kDecalOrder) {}
    ENGINE_CLONEABLE(GroundDecal)

    Shape shape = Shape::Blob;
    // World radius before the object's x scale.
    float radius = 0.5f;
    // Ring width as a fraction of the radius.
    float thickness = 0.15f;
    Color color{0, 0, 0, 0.35f};
    // World height of the ground it lies on.
    float groundHeight = 0.02f;

    void Draw(WorldPass& pass) override;
};

}  // namespace engine

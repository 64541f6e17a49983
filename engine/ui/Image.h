#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or a plain colour without one) filling its rectangle: simple, 9-sliced by the
// sprite's border, or filled part-way.
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where filling starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    enum Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    Image() = default;
    ENGINE_CLONEABLE(Image)

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;  // 0..1
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Sliced borders are the sprite's border pixels times this, in canvas units.
    float pixelsPerUnitMultiplier = 1.0f;

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    void Populate(UIMesh& mesh, const UIDrawContext& context) override;
    float preferredWidth() const override;
    float preferredHeight() const override;

  private:
    void PopulateSliced(UIMesh& mesh, const Rect& r, Color c) const;
    void PopulateFilled(UIMesh& mesh, const Rect& r, glm::vec4 uv, Color c) const;
    std::shared_ptr<Sprite> sprite_;
};

// A whole texture (or a render target) with a movable, tileable uv rectangle.
class RawImage : public Graphic {
  public:
    RawImage() = default;
    ENGINE_CLONEABLE(RawImage)

    std::shared_ptr<Texture> texture;
    // x, y, width, height in texture units, y up from the bottom; sizes beyond 1 repeat it.
    glm::vec4 uvRect{0, 0, 1, 1};

    void Populate(UIMesh& mesh, const UIDrawContext& context) override;
};

}  // namespace engine

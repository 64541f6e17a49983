#pragma once
#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"

namespace engine {
class RawImage;
class RectTransform;
}  // namespace engine

namespace grove {

// A tiled image whose texture scrolls: VerticalSpeed moves the horizontal texture offset and
// HorizontalSpeed the vertical one (the names are the other way round, as they always were).
class RawImageMove : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(RawImageMove)

    float VerticalSpeed = 5.0f;
    float HorizontalSpeed = 0.0f;
    bool NeedMoveUV = true;
    bool NeedSelfAdaption = false;
    float width = 1.0f;
    float heigth = 1.0f;

    void Start() override;
    void Update() override;
    // The tiling for the rectangle; `first` uses the first frame's rule without self-adaption.
    void UpdateTiling(bool first);
    // One frame of scrolling.
    void Move(float deltaTime);

  private:
    engine::RawImage* image() const;
    engine::RectTransform* rect() const;
};

}  // namespace grove

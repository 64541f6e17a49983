#pragma once
#include <string>

#include "../render/RenderFixture.h"
#include "CanvasParts.h"
#include "PointerGestures.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace grove::testing {

// A software-rendered engine with the event system installed and helpers to build canvases and
// to work the pointer frame by frame.
class UiFixture : public RenderFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0);
};

}  // namespace grove::testing

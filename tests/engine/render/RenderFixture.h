#pragma once
#include "EngineFixture.h"
#include "SoftwareScreen.h"

namespace grove::testing {

// A headless engine that draws with SDL's software renderer into a surface of the given size.
class RenderFixture : public EngineFixture, protected SoftwareScreen {
  protected:
    void SetUp() override { SetUpSized(540, 960); }
    void TearDown() override;
    void SetUpSized(int width, int height);
    // Recreates the surface and renderer at another size.
    void Resize(int width, int height) { OpenScreen(width, height); }

    // Draws one frame (no frame-loop step).
    void Draw() { renderer->RenderFrame(); }
};

}  // namespace grove::testing

#pragma once
#include <string>

#include "../render/RenderFixture.h"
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
    // A centred rectangle at `pos` (canvas units from the parent's centre) of `size`.
    engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, glm::vec2 pos,
                                    glm::vec2 size);
    engine::Image* MakeImage(const std::string& name, engine::Transform* parent, glm::vec2 pos,
                             glm::vec2 size, engine::Color color = engine::Color::White());

    // One frame with the pointer going down, moving or coming up at a screen point.
    void Down(glm::vec2 screen);
    void MoveTo(glm::vec2 screen);
    void Up(glm::vec2 screen);
    void Tap(glm::vec2 screen);
    // Down at `from`, `steps` frames of moving to `to`, up there.
    void DragFromTo(glm::vec2 from, glm::vec2 to, int steps);
    // The screen point at the centre of a rectangle.
    glm::vec2 ScreenCentre(const engine::RectTransform& rect) const;
};

}  // namespace grove::testing

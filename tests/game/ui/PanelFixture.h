#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "../config/TableFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace grove::testing {

// The interface layers of the game scene ("UICanva" with "Canvas" and its "CutScreen",
// "Canvas_Open", "Canvas_Top" with "ScreenMask", "TipsParent" and "TopParent"), the tweening
// service and the event system, a save in the test's data folder, and a software renderer for
// pictures. The pointer is worked frame by frame.
class PanelFixture : public TableFixture {
  public:
    // Registers a prefab made by `build` on a full-screen rectangle.
    static void RegisterPanel(const std::string& path, std::function<void(engine::GameObject&)> build);

  protected:
    void SetUp() override;
    void TearDown() override;

    engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, glm::vec2 pos,
                                    glm::vec2 size);
    engine::Image* MakeImage(const std::string& name, engine::Transform* parent, glm::vec2 pos,
                             glm::vec2 size, engine::Color color = engine::Color::White());
    // A button with an image that counts its clicks into `clicks`.
    engine::Button* MakeButton(const std::string& name, engine::Transform* parent, glm::vec2 pos,
                               glm::vec2 size, int* clicks);
    // One frame with the pointer going down, moving or coming up at a screen point.
    void Down(glm::vec2 screen);
    void MoveTo(glm::vec2 screen);
    void Up(glm::vec2 screen);
    void Tap(glm::vec2 screen);
    // Down at `from`, `steps` frames of moving to `to`, up there.
    void DragFromTo(glm::vec2 from, glm::vec2 to, int steps);
    glm::vec2 ScreenCentre(const engine::RectTransform& rect) const;

    // Draws a frame with the software renderer; saves it as PNG under $GROVE_UI_SHOTS (when set)
    // with the given file name.
    void Draw(const std::string& shotName = "");
    // Pixels of the last drawing near `rgb` (each channel within 24) in a screen rectangle.
    int CountNear(SDL_Rect area, engine::Color rgb) const;

    engine::Transform* canvas() const;
    engine::Transform* canvasOpen() const;
    engine::GameObject* mask() const;
    engine::CanvasGroup* cutScreen() const;

    engine::Ref<engine::GameObject> ui_;

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
};

}  // namespace grove::testing

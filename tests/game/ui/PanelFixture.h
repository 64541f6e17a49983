#pragma once

#include <functional>
#include <memory>
#include <string>

#include "../config/TableFixture.h"
#include "CanvasParts.h"
#include "PointerGestures.h"
#include "SoftwareScreen.h"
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
class PanelFixture : public TableFixture, protected SoftwareScreen {
  public:
    // Registers a prefab made by `build` on a full-screen rectangle.
    static void RegisterPanel(const std::string& path, std::function<void(engine::GameObject&)> build);

  protected:
    void SetUp() override;
    void TearDown() override;

    // A button with an image that counts its clicks into `clicks`.
    engine::Button* MakeButton(const std::string& name, engine::Transform* parent, glm::vec2 pos,
                               glm::vec2 size, int* clicks);

    // Draws a frame with the software renderer; saves it as PNG under $GROVE_UI_SHOTS (when set)
    // with the given file name.
    void Draw(const std::string& shotName = "");

    engine::Transform* canvas() const;
    engine::Transform* canvasOpen() const;
    engine::GameObject* mask() const;
    engine::CanvasGroup* cutScreen() const;

    engine::Ref<engine::GameObject> ui_;
};

}  // namespace grove::testing

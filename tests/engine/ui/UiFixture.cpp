/*
 * Adds the event system to the rendering fixture and builds canvases for the tests, setting up
 * after the base class and cleaning up before it.
 */
#include "UiFixture.h"

#include "engine/loop/FrameLoop.h"
#include "engine/ui/EventSystem.h"

namespace grove::testing {

void UiFixture::SetUp() {
    RenderFixture::SetUp();
    engine::EventSystem::Install();
}

void UiFixture::TearDown() {
    engine::FrameLoop::hooks().uiStep = nullptr;
    RenderFixture::TearDown();
}

engine::Canvas* UiFixture::MakeCanvas(const std::string& name, int sortingOrder) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    // Fits the root to the screen now, so children can be measured before the first frame.
    canvas->UpdateRootRect();
    return canvas;
}

}  // namespace grove::testing

#include "UiFixture.h"

#include "PointerGestures.h"

#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"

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
    canvas->UpdateRootRect();
    return canvas;
}

engine::RectTransform* UiFixture::MakeRect(const std::string& name, engine::Transform* parent, glm::vec2 pos,
                                           glm::vec2 size) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = go->transformAs<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

engine::Image* UiFixture::MakeImage(const std::string& name, engine::Transform* parent, glm::vec2 pos,
                                    glm::vec2 size, engine::Color color) {
    auto* image = MakeRect(name, parent, pos, size)->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

void UiFixture::Down(glm::vec2 p) {
    PointerDown(p);
}
void UiFixture::MoveTo(glm::vec2 p) {
    PointerMoveTo(p);
}
void UiFixture::Up(glm::vec2 p) {
    PointerUp(p);
}
void UiFixture::Tap(glm::vec2 p) {
    PointerTap(p);
}
void UiFixture::DragFromTo(glm::vec2 from, glm::vec2 to, int steps) {
    PointerDrag(from, to, steps);
}
glm::vec2 UiFixture::ScreenCentre(const engine::RectTransform& rect) const {
    return testing::ScreenCentre(rect);
}

}  // namespace grove::testing

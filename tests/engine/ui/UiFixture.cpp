#include "UiFixture.h"

#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"

namespace grove::testing {
namespace {
void Frame(const std::function<void()>& feed) {
    engine::Input::BeginFrame();
    feed();
    engine::Clock::Advance(std::chrono::duration<double>(1.0 / 60.0));
    engine::FrameLoop::Step(1.0f / 60.0f);
}
}  // namespace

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
    Frame([&] { engine::Input::PointerDown(p); });
}
void UiFixture::MoveTo(glm::vec2 p) {
    Frame([&] { engine::Input::PointerMove(p); });
}
void UiFixture::Up(glm::vec2 p) {
    Frame([&] { engine::Input::PointerUp(p); });
}
void UiFixture::Tap(glm::vec2 p) {
    Down(p);
    Up(p);
}

void UiFixture::DragFromTo(glm::vec2 from, glm::vec2 to, int steps) {
    Down(from);
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
    Up(to);
}

glm::vec2 UiFixture::ScreenCentre(const engine::RectTransform& rect) const {
    auto c = rect.GetWorldCorners();
    return engine::RectTransformUtility::WorldToScreenPoint((c[0] + c[2]) * 0.5f);
}

}  // namespace grove::testing

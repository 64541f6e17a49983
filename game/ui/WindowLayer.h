#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace grove {

// The windows layer ("UICanva/Canvas_Open"), which draws above the permanent panels. A part of a
// permanent panel that opens like a window (a list, a settings column) rises onto it while open
// and goes home when it closes; laid out against a full-screen parent, it keeps its place.
class WindowLayer {
  public:
    static constexpr const char* kPath = "UICanva/Canvas_Open";
    // False (nothing moved) when the scene has no windows layer.
    static bool Raise(engine::GameObject* window);
    static void Lower(engine::GameObject* window, engine::Transform* home);
    static bool IsRaised(const engine::GameObject* window);
};

}  // namespace grove

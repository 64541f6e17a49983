#pragma once
#include <glm/glm.hpp>
#include <string>
#include <unordered_set>

namespace engine {

struct InputState {
    bool down = false, held = false, up = false;
    glm::vec2 position{0.0f};
    std::unordered_set<std::string> keysDown;
    bool debugKeys = false;
    bool multiTouch = true;
};

// One pointer (the mouse, or the first touch; multi-touch is off) in window pixels, y down,
// plus keys for the debugging hooks. The platform driver feeds it once per frame; a bot or a
// test feeds it the same way.
class Input {
  public:
    static bool GetMouseButtonDown() { return s_.down; }
    static bool GetMouseButton() { return s_.held; }
    static bool GetMouseButtonUp() { return s_.up; }
    static glm::vec2 mousePosition() { return s_.position; }
    // A key by its name in lower case ("x", "f", "space"); false unless debug keys are on.
    static bool GetKeyDown(const std::string& key);
    static bool debugKeys() { return s_.debugKeys; }
    static void SetDebugKeys(bool on) { s_.debugKeys = on; }
    static bool multiTouchEnabled() { return s_.multiTouch; }
    static void SetMultiTouchEnabled(bool on) { s_.multiTouch = on; }

    // Driver side: call BeginFrame, then the events of the frame.
    static void BeginFrame();
    static void PointerDown(glm::vec2 position);
    static void PointerMove(glm::vec2 position);
    static void PointerUp(glm::vec2 position);
    static void KeyDown(const std::string& key);
    static void Reset();

  private:
    static inline InputState s_{};
};

}  // namespace engine

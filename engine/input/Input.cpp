/*
 * Records pointer and key events in one static InputState, where down, up and keysDown last until
 * the next BeginFrame while held lasts until PointerUp or Reset.
 */
#include "engine/input/Input.h"

namespace engine {

bool Input::GetKeyDown(const std::string& key) {
    return s_.debugKeys && s_.keysDown.count(key) > 0;
}

void Input::BeginFrame() {
    s_.down = false;
    s_.up = false;
    s_.keysDown.clear();
}

void Input::PointerDown(glm::vec2 position) {
    s_.position = position;
    s_.down = true;
    s_.held = true;
}

void Input::PointerMove(glm::vec2 position) {
    s_.position = position;
}

void Input::PointerUp(glm::vec2 position) {
    s_.position = position;
    s_.up = true;
    s_.held = false;
}

void Input::KeyDown(const std::string& key) {
    s_.keysDown.insert(key);
}

void Input::Reset() {
    // The debug switch survives the reset; multiTouch returns to its default, true.
    bool debug = s_.debugKeys;
    s_ = InputState{};
    s_.debugKeys = debug;
}

}  // namespace engine

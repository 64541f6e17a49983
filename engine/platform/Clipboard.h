#pragma once
#include <string>

namespace engine {

// The system clipboard's text (through SDL; empty and false where there is none, headless).
class Clipboard {
  public:
    static bool SetText(const std::string& text);
    static std::string GetText();
};

}  // namespace engine

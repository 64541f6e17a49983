#pragma once
#include <string>

struct SDL_Surface;

namespace engine {

// Writes a surface to `path` as an 8-bit RGBA PNG, favouring speed over size (screenshots and
// shared pictures are written while the game runs). Any pixel format; false, with the reason in
// `error` when given, if the file cannot be written.
bool WritePng(SDL_Surface* surface, const std::string& path, std::string* error = nullptr);

}  // namespace engine

/*
 * Passes text to and from SDL's clipboard once the video subsystem is up.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

namespace engine {

bool Clipboard::SetText(const std::string& text) {
    return SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) == 0;
}

std::string Clipboard::GetText() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return {};
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    // SDL allocated this string, so it is freed after copying.
    SDL_free(text);
    return copy;
}

}  // namespace engine

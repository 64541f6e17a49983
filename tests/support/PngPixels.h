#pragma once
#include <SDL.h>
#include <png.h>

#include <cstring>
#include <string>

namespace grove::testing {

// A PNG file read back as an ARGB8888 surface (the caller frees it), or null with the reason in
// `error`.
inline SDL_Surface* ReadPng(const std::string& path, std::string* error = nullptr) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    SDL_Surface* s = nullptr;
    if (png_image_begin_read_from_file(&image, path.c_str()) != 0) {
        image.format = PNG_FORMAT_BGRA;
        s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width), static_cast<int>(image.height),
                                           32, SDL_PIXELFORMAT_ARGB8888);
        if (s && png_image_finish_read(&image, nullptr, s->pixels, s->pitch, nullptr) == 0) {
            SDL_FreeSurface(s);
            s = nullptr;
        }
    }
    if (!s && error) *error = image.message;
    png_image_free(&image);
    return s;
}

}  // namespace grove::testing

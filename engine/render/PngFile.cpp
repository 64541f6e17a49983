#include "engine/render/PngFile.h"

#include <SDL.h>
#include <png.h>

#include <cstring>

namespace engine {

bool WritePng(SDL_Surface* surface, const std::string& path, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!surface) return fail("no picture");
    // ARGB8888 words are B, G, R, A bytes in memory on the machines we build for.
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN);
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return fail(SDL_GetError());
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(argb->w);
    image.height = static_cast<png_uint_32>(argb->h);
    image.format = PNG_FORMAT_BGRA;
    // The default deflate effort takes several times as long for a file a percent smaller.
    image.flags = PNG_IMAGE_FLAG_FAST;
    bool ok = png_image_write_to_file(&image, path.c_str(), 0, argb->pixels, argb->pitch, nullptr) != 0;
    if (!ok && error) *error = image.message;
    png_image_free(&image);
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    if (argb != surface) SDL_FreeSurface(argb);
    return ok;
}

}  // namespace engine

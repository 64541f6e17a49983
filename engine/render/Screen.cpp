/*
 * Stores the drawable size, raised to at least one pixel each way; the first call registers a
 * callback that restores the defaults.
 */
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/core/Statics.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    static bool registered = false;
    if (!registered) {
        registered = true;
        Statics::OnReset([] {
            width_ = kDefaultWidth;
            height_ = kDefaultHeight;
        });
    }
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

}  // namespace engine

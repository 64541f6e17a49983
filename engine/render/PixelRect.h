#pragma once

namespace engine {

// A rectangle of whole pixels: the left and top edges (y down) and the size.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

}  // namespace engine

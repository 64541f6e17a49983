#pragma once

namespace engine {

// The drawable size in pixels. The renderer keeps it in line with its window or surface; a
// driver without a renderer sets it once. Screen points are pixels from the top-left corner, y
// down (the same space as Input); viewport points run 0..1 from the bottom-left corner, y up.
class Screen {
  public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int width, int height);

    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

  private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
};

}  // namespace engine

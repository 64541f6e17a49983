#pragma once
#include <vector>

namespace engine {

class LayoutController;
class RectTransform;

namespace detail {

// What the last pass over the layout controllers read and left behind: the controllers' fields
// and rectangles, the rectangles they placed, and the sizes they asked of elements. When that pass
// changed none of it and none of it has changed since, another pass would change nothing.
class LayoutWatch {
  public:
    // `order` counts the changes to the list of controllers, which each make the watch stale.
    static bool Settled(unsigned long long order);
    static void BeginPass();
    // While a pass runs: a controller that ran, children it placed, an element whose sizes it read.
    static void NoteRan(LayoutController& controller);
    static void NotePlaced(const std::vector<RectTransform*>& children);
    static void NoteRead(const RectTransform& rect);
    static void EndPass(unsigned long long order);
};

}  // namespace detail
}  // namespace engine

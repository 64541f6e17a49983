#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class WorldPass;

// Something the cameras draw in the world. Enabled drawables on active objects are listed for
// the renderer. Triangles are painted by sorting order first (lower first), then far to near.
class Drawable : public Behaviour {
  public:
    // Conventional orders: the ground first, then marks on the ground, then everything else.
    static constexpr int kGroundOrder = -100;
    static constexpr int kDecalOrder = -50;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    ~Drawable() override { Unlist(); }
    void OnEnable() override;
    void OnDisable() override { Unlist(); }

    // Emits this drawable's triangles for the pass's camera.
    virtual void Draw(WorldPass& pass) = 0;

    static const std::vector<Drawable*>& all();

    Drawable(const Drawable& other) : Behaviour(other), sortingOrder_(other.sortingOrder_) {}

  protected:
    Drawable() = default;
    explicit Drawable(int order) : sortingOrder_(order) {}

  private:
    void Unlist();
    int sortingOrder_ = 0;
    int index_ = -1;
};

}  // namespace engine

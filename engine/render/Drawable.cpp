/*
 * Keeps the list of enabled drawables, each storing its own index so that leaving takes constant
 * time.
 */
#include "engine/render/Drawable.h"

namespace engine {
namespace {
// Listed while enabled (and never past its destructor).
std::vector<Drawable*>& List() {
    static std::vector<Drawable*> list;
    return list;
}
}  // namespace

const std::vector<Drawable*>& Drawable::all() {
    return List();
}

void Drawable::OnEnable() {
    if (index_ >= 0) return;
    index_ = static_cast<int>(List().size());
    List().push_back(this);
}

void Drawable::Unlist() {
    if (index_ < 0) return;
    auto& list = List();
    // The last entry fills the gap, so list order can change whenever a drawable leaves.
    Drawable* last = list.back();
    list[static_cast<size_t>(index_)] = last;
    last->index_ = index_;
    list.pop_back();
    index_ = -1;
}

}  // namespace engine

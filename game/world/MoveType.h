#pragma once

namespace grove {

// How a thing on the map makes its entrance.
enum class MoveType : int {
    None = 0,     // appears in place, ready at once
    DOScale = 1,  // grows from nothing
    DOMove = 2,   // is thrown to its target
};

}  // namespace grove

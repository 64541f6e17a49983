#pragma once
#include <string>

namespace engine {

// Where the game keeps its data: --data-dir, else $XDG_DATA_HOME/grove, else ~/.local/share/grove.
class Paths {
public:
    static void SetDataDir(const std::string& dir);
    static const std::string& dataDir();
    // The folder, created when missing; false when it cannot be made.
    static bool EnsureDataDir();
    static std::string DefaultDataDir();
};

}  // namespace engine

/*
 * Holds the one data folder path that the process shares, and creates the folder on request.
 */
#include "engine/platform/Paths.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::string& Dir() {
    // Filled on the first call only, so later changes to the environment have no effect.
    static std::string dir = Paths::DefaultDataDir();
    return dir;
}
}  // namespace

std::string Paths::DefaultDataDir() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/grove";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/grove";
    return "grove-data";
}

void Paths::SetDataDir(const std::string& dir) { Dir() = dir; }
const std::string& Paths::dataDir() { return Dir(); }

bool Paths::EnsureDataDir() {
    std::error_code ec;
    // A folder that already exists is not an error.
    std::filesystem::create_directories(Dir(), ec);
    if (ec) {
        Log::Error("Cannot create the data folder " + Dir() + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace engine

/*
 * Keeps one process-wide folder path and builds file paths inside it; Default only computes a path
 * and leaves the stored one alone.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>

#include "engine/core/Statics.h"

namespace engine {
namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    static bool registered = false;
    // The reset hook is added once, on first use; it empties the path, so IsSet answers false
    // again.
    if (!registered) {
        registered = true;
        Statics::OnReset([] { folder.clear(); });
    }
    return folder;
}

}  // namespace

void DataFolder::Set(const std::filesystem::path& folder) {
    Folder() = folder;
}
bool DataFolder::IsSet() {
    return !Folder().empty();
}
const std::filesystem::path& DataFolder::Get() {
    return Folder();
}
std::filesystem::path DataFolder::File(const std::string& name) {
    return Folder() / name;
}

std::filesystem::path DataFolder::Default() {
    // A variable set to an empty string counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "grove";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "grove";
    return std::filesystem::current_path() / "grove-data";
}

}  // namespace engine

#pragma once
#include <filesystem>

namespace engine {

// The folder that holds everything a run keeps: the preference store, its backups, traces.
// The app sets it from the command line; while it is unset nothing is written to disk.
class DataFolder {
  public:
    static void Set(const std::filesystem::path& folder);
    static bool IsSet();
    static const std::filesystem::path& Get();
    // A file inside the folder.
    static std::filesystem::path File(const std::string& name);
    // $XDG_DATA_HOME/grove, or ~/.local/share/grove.
    static std::filesystem::path Default();
};

}  // namespace engine

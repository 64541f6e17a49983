#pragma once
#include <string>

namespace grove {

// The desktop stand-in for remote settings: an optional remote.json in the data folder. A missing
// or unreadable file, or a value of another kind, gives the caller's default.
class RemoteSettings {
  public:
    static bool GetBool(const std::string& key, bool defaultValue);
    static int GetInt(const std::string& key, int defaultValue);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    // Re-reads the file on the next query.
    static void Reload();
};

}  // namespace grove

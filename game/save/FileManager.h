#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace grove {

// JSON files kept in a folder. A name is one plain file name: anything that would lead out of
// the folder (separators, "..", an absolute path) is refused and logged.
class FileManager {
  public:
    // Creates the folder; logs "文件夹已存在" when it exists already.
    static void CreateFile(const std::string& path);
    // Writes path/name.json, replacing it.
    static bool CreateFile(const std::string& path, const std::string& name, std::string_view info);
    // The text of path/name.json. Missing: nothing, or (with `create`) an empty file and "".
    static std::optional<std::string> LoadFile(const std::string& path, const std::string& name, bool create);
    // The bytes of imagePath/name.png, or nothing.
    static std::optional<std::vector<uint8_t>> LoadImageByte(const std::string& imagePath,
                                                             const std::string& name);
    static void DeleteFile(const std::string& path, const std::string& name);

    // Whether `name` is a single file name that stays inside its folder.
    static bool IsPlainName(std::string_view name);
};

}  // namespace grove

/*
 * Reads, writes and deletes files named by a folder and a plain name, adding ".json" or ".png"
 * itself. The calls that take a name first go through FileIn, which checks it and builds the path,
 * so a refused name ends there with false or nothing. Folder checks, creation and removal use the
 * error_code overloads, which report failure without throwing.
 */
#include "game/save/FileManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace grove {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path> FileIn(const std::string& folder, const std::string& name, const char* extension) {
    // Checked before joining, because fs::path drops the folder when the right side of / is
    // absolute.
    if (!FileManager::IsPlainName(name)) {
        engine::Log::Error("FileManager: refused the file name \"" + name + "\": it would leave " + folder);
        return std::nullopt;
    }
    return fs::path(folder) / (name + extension);
}

}  // namespace

bool FileManager::IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // A zero byte needs its own search, since the C string of separators ends before one could be
    // listed. System calls would stop reading the path there and lose the extension.
    return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

void FileManager::CreateFile(const std::string& path) {
    std::error_code ec;
    if (fs::exists(path, ec)) {
        engine::Log::Warning("文件夹已存在");
        return;
    }
    // Creates missing parent folders as well.
    fs::create_directories(path, ec);
    if (ec) engine::Log::Error("FileManager: cannot create " + path + ": " + ec.message());
}

bool FileManager::CreateFile(const std::string& path, const std::string& name, std::string_view info) {
    auto file = FileIn(path, name, ".json");
    if (!file) return false;
    // Does not create the folder; a missing one makes the open fail, and the check below reports
    // it.
    std::ofstream out(*file, std::ios::binary | std::ios::trunc);
    out.write(info.data(), static_cast<std::streamsize>(info.size()));
    if (!out) {
        engine::Log::Error("FileManager: cannot write " + file->string());
        return false;
    }
    return true;
}

std::optional<std::string> FileManager::LoadFile(const std::string& path, const std::string& name,
                                                 bool create) {
    auto file = FileIn(path, name, ".json");
    if (!file) return std::nullopt;
    // The folder comes first, since opening a file for writing does not create one.
    if (create) CreateFile(path);
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        if (!create) return std::nullopt;
        CreateFile(path, name, "");
        return std::string();
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::vector<uint8_t>> FileManager::LoadImageByte(const std::string& imagePath,
                                                               const std::string& name) {
    auto file = FileIn(imagePath, name, ".png");
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

void FileManager::DeleteFile(const std::string& path, const std::string& name) {
    auto file = FileIn(path, name, ".json");
    if (!file) return;
    std::error_code ec;
    // A missing file is no error for remove, and other failures are dropped without a log.
    fs::remove(*file, ec);
}

}  // namespace grove

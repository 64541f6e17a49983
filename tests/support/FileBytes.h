#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace grove::testing {

// The whole content of a file, byte for byte (empty when it cannot be read).
inline std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the file's content with `bytes`.
inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace grove::testing

// Opening the store file itself: a sound store with some of its bytes changed and perhaps cut
// short, with a sound backup beside it. Whatever the damage, the open must give a store that
// passes the full check, reads every value it holds, and takes a new write.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PrefsDatabase.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefsDatabase;

fs::path g_dir;
std::string g_sound;  // the bytes of a sound store of a few hundred values

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    g_dir = fs::temp_directory_path() / ("grove-store-fuzz-" + std::to_string(getpid()));
    fs::remove_all(g_dir);
    fs::create_directories(g_dir);
    fs::path file = g_dir / "sound.sqlite";
    {
        auto db = PrefsDatabase::OpenFile(file, {.backups = 0});
        for (int i = 0; i < 300; ++i) {
            db->SetInt("PropCount-branch" + std::to_string(i), i);
            db->SetText("Text" + std::to_string(i), std::string(static_cast<size_t>(i % 50), 'x'));
        }
        db->Sync();
    }
    g_sound = ReadBytes(file);
    return 0;
}

// Input: one byte saying how much of the end to cut (in pages of 256 bytes), then pairs of a
// 16-bit position (scaled over the file) and a byte written there.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    std::string bytes = g_sound;
    size_t cut = std::min<size_t>(static_cast<size_t>(data[0]) * 256, bytes.size());
    bytes.resize(bytes.size() - cut);
    for (size_t i = 1; i + 2 < size && !bytes.empty(); i += 3) {
        size_t at = (static_cast<size_t>(data[i]) << 8 | data[i + 1]) * bytes.size() / 65536;
        bytes[at] = static_cast<char>(data[i + 2]);
    }
    fs::path file = g_dir / "prefs.sqlite";
    for (const auto& entry : fs::directory_iterator(g_dir))
        if (entry.path().filename().string().rfind("prefs.sqlite", 0) == 0) fs::remove(entry.path());
    WriteBytes(file, bytes);
    WriteBytes(PrefsDatabase::BackupPath(file, 1), g_sound);

    engine::PrefsOpenReport report;
    auto db = PrefsDatabase::OpenFile(file, {.backups = 1}, &report);
    if (!db) __builtin_trap();
    if (db->Check() != "ok") __builtin_trap();
    for (const auto& [key, value] : db->Entries())
        if (!db->Has(key)) __builtin_trap();
    if (!db->SetInt("after", 7) || db->Get("after")->i != 7) __builtin_trap();
    // A repaired store holds at least every value of the sound backup.
    if (report.damaged && (report.restoredFrom.empty() || db->Count() < 600)) __builtin_trap();
    return 0;
}

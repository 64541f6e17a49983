/*
 * Exports, imports, lists and restores the saved game of one data folder for command-line use.
 * Each job goes through OpenStore, which reports a store it cannot open and yields null, so the
 * job itself only has to return 1. The two jobs that change the save check their input first,
 * write next and call Sync last, and they report success only when all of that worked. Listing and
 * restoring share one numbering: both open the store before they call ListBackups, so a printed
 * number picks the same file later as long as the folder has not changed in between.
 */
#include "content/SaveTools.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveDocument.h"
#include "game/rules/SaveCheck.h"

namespace grove::content {
namespace {

namespace fs = std::filesystem;

fs::path StoreFile(const fs::path& dataDir) {
    return dataDir / engine::PlayerPrefs::kFileName;
}

// The store of the data folder for one job. Opened without taking backups, so listing them and
// restoring one see the same files in the same order.
std::unique_ptr<engine::PrefsDatabase> OpenStore(const fs::path& dataDir, std::ostream& err) {
    engine::PrefsDatabase::Options options;
    options.backups = 0;
    engine::PrefsOpenReport report;
    auto db = engine::PrefsDatabase::OpenFile(StoreFile(dataDir), options, &report);
    // Either way the caller gets null; the report only separates a store held by a running game,
    // which the player can close, from one that could not be opened.
    if (!db && report.inUse)
        err << "The saved game in " << dataDir.string() << " is in use by a running Grove; close it first\n";
    else if (!db)
        err << "No saved game could be opened in " << dataDir.string() << "\n";
    return db;
}

const char* KindName(engine::PrefsBackup::Kind kind) {
    switch (kind) {
        case engine::PrefsBackup::Kind::Rotating:
            return "backup";
        case engine::PrefsBackup::Kind::Damaged:
            return "damaged";
        case engine::PrefsBackup::Kind::Kept:
            return "kept";
    }
    return "backup";
}

std::string Modified(fs::file_time_type when) {
    // The file clock and the system clock may count from different epochs, so the file's age is
    // carried over instead of its raw value: a file written 90 seconds before the file clock's now
    // becomes the system clock's now minus 90 seconds.
    auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        when - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
    return engine::Clock::Format(system);
}

}  // namespace

int ExportSave(const fs::path& dataDir, const fs::path& file, std::ostream& out, std::ostream& err) {
    std::string text;
    size_t count = 0;
    {
        // This scope closes the store before the slower file work below; text and count outlive
        // it.
        auto store = OpenStore(dataDir, err);
        if (!store) return 1;
        auto entries = store->Entries();
        count = entries.size();
        try {
            text = engine::SaveDocument::Write(entries, engine::Clock::Format(engine::Clock::Now())).dump(2);
        } catch (const std::exception& e) {
            err << "The save could not be written as text: " << e.what() << "\n";
            return 1;
        }
    }
    // Written beside the target and renamed, so a failed export never leaves half a file.
    fs::path partial = file;
    // Appends to the file name without a separator, so a.json becomes a.json.partial in the same
    // folder and the rename stays on one file system.
    partial += ".partial";
    {
        std::ofstream f(partial, std::ios::binary | std::ios::trunc);
        f << text << "\n";
        // Closed before the test because buffered bytes are flushed here, and a full disk may show
        // only now.
        f.close();
        if (!f) {
            err << "Cannot write " << file << "\n";
            std::error_code ignored;
            fs::remove(partial, ignored);
            return 1;
        }
    }
    std::error_code ec;
    fs::rename(partial, file, ec);
    if (ec) {
        err << "Cannot write " << file << ": " << ec.message() << "\n";
        fs::remove(partial, ec);
        return 1;
    }
    out << "Exported " << count << " values to " << file.string() << "\n";
    return 0;
}

int ImportSave(const fs::path& dataDir, const fs::path& file, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    if (ec || !fs::is_regular_file(file, ec)) {
        err << "Cannot read " << file << "; the save is unchanged\n";
        return 1;
    }
    // Tested before reading, so an oversized file is never pulled into memory.
    if (size > engine::SaveDocument::kMaxBytes) {
        err << file << " is larger than a saved game can be; the save is unchanged\n";
        return 1;
    }
    std::ifstream f(file, std::ios::binary);
    std::stringstream buffer;
    buffer << f.rdbuf();
    engine::SaveDocument::Entries entries;
    std::string problem;
    if (!SaveCheck::ReadDocument(buffer.str(), entries, problem)) {
        err << file << " is not a saved game this game can load: " << problem << "; the save is unchanged\n";
        return 1;
    }
    auto store = OpenStore(dataDir, err);
    if (!store) return 1;
    // The copy must exist before ReplaceAll runs, since it is the only way back that the failure
    // message below can offer.
    fs::path kept = store->KeepCopy();
    if (kept.empty()) {
        err << "No copy of the current save could be kept; the save is unchanged\n";
        return 1;
    }
    if (!store->ReplaceAll(entries) || !store->Sync()) {
        err << "The values could not be written; the save before is in " << kept.string() << "\n";
        return 1;
    }
    out << "Imported " << entries.size() << " values from " << file.string()
        << "; the save before is kept in " << kept.string() << "\n";
    return 0;
}

int ListBackups(const fs::path& dataDir, std::ostream& out, std::ostream& err) {
    // Opened as a restore opens it, so a damaged store is moved aside here too and the numbers
    // stay the same for the restore.
    if (!OpenStore(dataDir, err)) return 1;
    // The store opened above was a temporary, so it is closed again by now.
    auto backups = engine::PrefsDatabase::ListBackups(StoreFile(dataDir));
    if (backups.empty()) {
        err << "No backups beside the save in " << dataDir << "\n";
        // Having no backups is not a failure: the note goes to err but the exit code stays 0.
        return 0;
    }
    int n = 0;
    for (const engine::PrefsBackup& b : backups)
        out << ++n << "  " << Modified(b.modified) << "  " << KindName(b.kind) << "  " << b.path.string()
            << "\n";
    return 0;
}

int RestoreBackup(const fs::path& dataDir, long long number, std::ostream& out, std::ostream& err) {
    auto store = OpenStore(dataDir, err);
    if (!store) return 1;
    auto backups = engine::PrefsDatabase::ListBackups(StoreFile(dataDir));
    // Compared as a signed number before the cast below, so 0 or -1 cannot wrap into a huge index.
    // With an empty list each number is refused.
    if (number < 1 || number > static_cast<long long>(backups.size())) {
        err << "There is no backup " << number << " (--list-backups lists " << backups.size()
            << "); the save is unchanged\n";
        return 1;
    }
    fs::path chosen = backups[static_cast<size_t>(number - 1)].path;
    std::string problem;
    if (!store->RestoreBackup(chosen, problem) || !store->Sync()) {
        err << "Backup " << number
            << " was not restored: " << (problem.empty() ? "the write failed" : problem) << "\n";
        return 1;
    }
    out << "Restored backup " << number << " (" << chosen.string() << ")\n";
    return 0;
}

}  // namespace grove::content

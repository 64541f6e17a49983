#pragma once
#include <filesystem>
#include <ostream>

namespace grove::content {

// The command-line jobs on the saved game in a data folder; each opens the store, does its job
// and closes it, writes what it did to `out` (problems to `err`) and returns the exit code:
// 0 when it was done, 1 when nothing was changed because of a problem.
int ExportSave(const std::filesystem::path& dataDir, const std::filesystem::path& file, std::ostream& out,
               std::ostream& err);
// Replaces the save by the file's values only when every value is sound; the save before is
// kept beside the store.
int ImportSave(const std::filesystem::path& dataDir, const std::filesystem::path& file, std::ostream& out,
               std::ostream& err);
// The files kept beside the store, newest first, numbered from 1.
int ListBackups(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);
// Restores backup `number` of that list (the save before is kept).
int RestoreBackup(const std::filesystem::path& dataDir, long long number, std::ostream& out,
                  std::ostream& err);

}  // namespace grove::content

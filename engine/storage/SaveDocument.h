#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/PrefsDatabase.h"

namespace engine {

// A whole store as one versioned, human-readable JSON document:
// {"format": "grove-save", "version": 1, "exported": "yyyy-MM-dd HH:mm:ss",
//  "values": [{"key": "...", "kind": "int" | "float" | "text", "value": ...}, ...]}
class SaveDocument {
  public:
    using Entries = std::vector<std::pair<std::string, PrefValue>>;
    static constexpr const char* kFormat = "grove-save";
    static constexpr int kVersion = 1;
    // Larger files are refused before they are read.
    static constexpr std::uintmax_t kMaxBytes = 64u << 20;

    static nlohmann::ordered_json Write(const Entries& entries, const std::string& exported);
    // The entries of `document`, or false with the first problem found (format, version, a
    // value of the wrong kind, a repeated key); nothing is returned half-read.
    static bool Read(const nlohmann::json& document, Entries& entries, std::string& problem);
};

}  // namespace engine

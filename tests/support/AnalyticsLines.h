#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace grove::testing {

// The analytics events written to analytics.jsonl in `dataDir`, one JSON object per line.
inline std::vector<nlohmann::json> AnalyticsLines(const std::filesystem::path& dataDir) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dataDir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

}  // namespace grove::testing

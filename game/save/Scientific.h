#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace grove {

// One base-1000 term of a big number.
struct ScientificCount {
    std::string UnitSymbol;
    int UnitNumber = 0;
    // Scratch value of a multiplication; 0 otherwise.
    double number = 0;
};

// A gold amount: twelve base-1000 terms, lowest first (ones, K, M, ... D). Only the top term
// may exceed 999.
struct Scientific {
    static constexpr int kTerms = 12;
    std::vector<ScientificCount> scientificCounts;

    Scientific() = default;
    explicit Scientific(std::vector<ScientificCount> counts) : scientificCounts(std::move(counts)) {}

    // The value as a double, read from the terms written out as three-digit groups.
    double GetDouble() const;
};

void to_json(nlohmann::json& j, const ScientificCount& c);
void from_json(const nlohmann::json& j, ScientificCount& c);
void to_json(nlohmann::json& j, const Scientific& s);
void from_json(const nlohmann::json& j, Scientific& s);

}  // namespace grove

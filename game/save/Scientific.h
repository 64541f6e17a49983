#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace grove {

// One base-1000 term of a big number. Its unit symbol follows from its place in the number.
struct ScientificCount {
    int UnitNumber = 0;
};

// A gold amount: twelve base-1000 terms, lowest first (ones, K, M, ... D). Only the top term
// may exceed 999. A plain value of 48 bytes: copying it never allocates.
struct Scientific {
    static constexpr int kTerms = 12;
    std::array<ScientificCount, kTerms> scientificCounts{};

    // The value as a double, read from the terms written out as three-digit groups.
    double GetDouble() const;

    // The stored record: {"scientificCounts":[{"UnitNumber":n,"UnitSymbol":"@","number":0.0},
    // ...]}, twelve terms lowest first, byte for byte what earlier versions wrote.
    std::string ToRecord() const;
    // Reads a record; nothing (and `why` set) when it is not twelve readable terms. Terms are
    // taken as they stand (not carried).
    static std::optional<Scientific> FromRecord(std::string_view text, std::string& why);
};

// The unit symbol of a term: "@", "K", "M", ... "D".
const char* UnitSymbolOf(int index);

void to_json(nlohmann::json& j, const Scientific& s);
// Throws nlohmann's type_error unless the record holds exactly twelve int terms.
void from_json(const nlohmann::json& j, Scientific& s);

}  // namespace grove

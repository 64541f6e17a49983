#include "game/save/Scientific.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace grove {
namespace {

// The term's value from whatever number the record holds; text, or a number outside the int
// range, makes the record unreadable rather than a silently wrong amount.
int ReadUnitNumber(const nlohmann::json& j) {
    if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        if (j.is_number_unsigned() &&
            j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
            throw nlohmann::json::type_error::create(302, "UnitNumber out of range", &j);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    } else if (j.is_number_float()) {
        double d = j.get<double>();
        if (std::isfinite(d) && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())
            return static_cast<int>(d);
    }
    throw nlohmann::json::type_error::create(302, "UnitNumber is not an int", &j);
}

}  // namespace

void to_json(nlohmann::json& j, const ScientificCount& c) {
    j = nlohmann::json{{"UnitSymbol", c.UnitSymbol}, {"UnitNumber", c.UnitNumber}, {"number", c.number}};
}

void from_json(const nlohmann::json& j, ScientificCount& c) {
    c = ScientificCount{};
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a term is not an object", &j);
    if (auto it = j.find("UnitSymbol"); it != j.end() && it->is_string())
        c.UnitSymbol = it->get<std::string>();
    if (auto it = j.find("UnitNumber"); it != j.end()) c.UnitNumber = ReadUnitNumber(*it);
    // Scratch of a multiplication: whatever it holds does not count.
    if (auto it = j.find("number"); it != j.end() && it->is_number()) c.number = it->get<double>();
}

void to_json(nlohmann::json& j, const Scientific& s) {
    j = nlohmann::json{{"scientificCounts", s.scientificCounts}};
}

void from_json(const nlohmann::json& j, Scientific& s) {
    s.scientificCounts.clear();
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "not an object", &j);
    auto it = j.find("scientificCounts");
    if (it == j.end() || it->is_null()) return;
    s.scientificCounts = it->get<std::vector<ScientificCount>>();
}

double Scientific::GetDouble() const {
    // The exact digits, parsed once: the double nearest to the whole amount.
    std::string digits;
    digits.reserve(scientificCounts.size() * 4);
    for (auto it = scientificCounts.rbegin(); it != scientificCounts.rend(); ++it) {
        if (it->UnitNumber < 0) return 0;
        char buf[16];
        int n = std::snprintf(buf, sizeof buf, "%03d", it->UnitNumber);
        digits.append(buf, static_cast<size_t>(n));
    }
    double value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return ec == std::errc() && end == digits.data() + digits.size() ? value : 0;
}

}  // namespace grove

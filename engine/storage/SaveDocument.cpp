/*
 * Turns a store's entries into a JSON document and back, without touching a file or the store
 * itself. Write does no checking, whereas Read tests the document from the outside in: the header
 * first, then the shape of each row, then the value against the row's kind. Both sides rely on the
 * same format, version and kind names, so a change to one has to be made in the other.
 */
#include "engine/storage/SaveDocument.h"

#include <cmath>
#include <limits>
#include <set>

namespace engine {
namespace {

// Read compares against these same three strings, so a new kind needs a name here as well as a
// branch in both Write and Read.
const char* KindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "int";
        case PrefKind::Float:
            return "float";
        case PrefKind::Text:
            return "text";
    }
    return "text";
}

}  // namespace

nlohmann::ordered_json SaveDocument::Write(const Entries& entries, const std::string& exported) {
    // The ordered variant keeps members in insertion order, so the format and version stay at the
    // top of the text.
    nlohmann::ordered_json doc;
    doc["format"] = kFormat;
    doc["version"] = kVersion;
    doc["exported"] = exported;
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    for (const auto& [key, v] : entries) {
        nlohmann::ordered_json row;
        row["key"] = key;
        row["kind"] = KindName(v.kind);
        if (v.kind == PrefKind::Int)
            row["value"] = v.i;
        else if (v.kind == PrefKind::Float)
            row["value"] = v.f;
        else
            row["value"] = v.text;
        values.push_back(std::move(row));
    }
    doc["values"] = std::move(values);
    return doc;
}

bool SaveDocument::Read(const nlohmann::json& doc, Entries& entries, std::string& problem) {
    // The order of the tests matters: looking up a missing key in a const document is undefined,
    // so contains has to come before each lookup.
    if (!doc.is_object() || !doc.contains("format") || doc["format"] != kFormat) {
        problem = "this is no saved game (\"format\" is not \"" + std::string(kFormat) + "\")";
        return false;
    }
    if (!doc.contains("version") || !doc["version"].is_number_integer()) {
        problem = "the file has no version";
        return false;
    }
    if (doc["version"] != kVersion) {
        problem = "version " + doc["version"].dump() + " is not the version this game reads (" +
                  std::to_string(kVersion) + ")";
        return false;
    }
    if (!doc.contains("values") || !doc["values"].is_array()) {
        problem = "the file has no list of values";
        return false;
    }
    // Rows gather here, so a failure at a later row leaves the caller's entries as they were.
    Entries read;
    std::set<std::string> seen;
    size_t index = 0;
    for (const nlohmann::json& row : doc["values"]) {
        // Incremented before use, so the first row is reported as "value 1".
        std::string where = "value " + std::to_string(++index);
        if (!row.is_object() || !row.contains("key") || !row["key"].is_string() || !row.contains("kind") ||
            !row["kind"].is_string() || !row.contains("value")) {
            problem = where + " needs a text \"key\", a \"kind\" and a \"value\"";
            return false;
        }
        std::string key = row["key"];
        where += " (\"" + key + "\")";
        // insert reports false for a key seen in an earlier row.
        if (key.empty() || !seen.insert(key).second) {
            problem = where + (key.empty() ? " has an empty key" : " repeats a key");
            return false;
        }
        const nlohmann::json& value = row["value"];
        const std::string kind = row["kind"];
        PrefValue v;
        if (kind == "int") {
            // Stored integers are 64 bits wide, but SetInt takes an int: 2147483647 passes and
            // 2147483648 is refused, as is 3.0, which parses as a floating-point number.
            if (!value.is_number_integer() || value.get<int64_t>() < std::numeric_limits<int>::min() ||
                value.get<int64_t>() > std::numeric_limits<int>::max()) {
                problem = where + " is not a whole number of the int range";
                return false;
            }
            v.kind = PrefKind::Int;
            v.i = value.get<int64_t>();
        } else if (kind == "float") {
            // Whole numbers are accepted too, so 3 is a valid float. 1e39 is finite as a double
            // but beyond the largest float, about 3.4e38, so it is refused.
            if (!value.is_number() || !std::isfinite(value.get<double>()) ||
                std::abs(value.get<double>()) > std::numeric_limits<float>::max()) {
                problem = where + " is not a finite number of the float range";
                return false;
            }
            v.kind = PrefKind::Float;
            v.f = value.get<double>();
        } else if (kind == "text") {
            if (!value.is_string()) {
                problem = where + " is not a text";
                return false;
            }
            v.kind = PrefKind::Text;
            v.text = value.get<std::string>();
        } else {
            problem = where + " has the unknown kind \"" + kind + "\"";
            return false;
        }
        read.emplace_back(std::move(key), std::move(v));
    }
    entries = std::move(read);
    return true;
}

}  // namespace engine

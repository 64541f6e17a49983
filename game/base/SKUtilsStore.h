#pragma once
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/base/GamePlayerPrefs.h"

namespace grove {

// Every stored list is wrapped in this record: {"List": [...]}.
template <class T>
struct Serialization {
    std::vector<T> List;

    Serialization() = default;
    explicit Serialization(std::vector<T> list) : List(std::move(list)) {}
};

template <class T>
void to_json(nlohmann::json& j, const Serialization<T>& s) {
    j = nlohmann::json{{"List", s.List}};
}

// The time base of countdowns and JSON storage of records under one key.
namespace SKUtils {

// Seconds from 1970-01-01 00:00 to now on the local wall clock (not UTC).
double CurrentTime();
double CurrentTimeInDays();
double CurrentTimeInMills();

namespace detail {
// Parses stored JSON text; an empty text gives nothing silently, a bad one gives nothing logged.
std::optional<nlohmann::json> ParseStored(std::string_view key, const std::string& text);
std::string Dump(const nlohmann::json& j);
void ReportUnreadable(std::string_view key, std::string_view why);
// Logs a list cut to what the game can hold, after keeping a copy of the saved game as it was.
void ReportTrimmed(std::string_view key, size_t total, size_t kept);
}  // namespace detail

template <class T>
void JsonSave(std::string_view key, const T& data) {
    GamePlayerPrefs::SetString(key, detail::Dump(nlohmann::json(data)));
}

template <class T>
void JsonSave(std::string_view key, const std::vector<T>& data) {
    GamePlayerPrefs::SetString(key, detail::Dump(nlohmann::json(Serialization<T>(data))));
}

// Saves a list as JsonSave does, text for text, from records encoded once: each record's text is
// kept next to a copy of the record and used again while an equal record stands at about the same
// place (lists mostly grow at the end and lose records one at a time).
template <class T>
class ListSaver {
  public:
    void Save(std::string_view key, const std::vector<T>& list) {
        std::vector<Encoded> next;
        next.reserve(list.size());
        size_t old = 0;
        size_t length = 0;
        for (const T& record : list) {
            // A few records may have gone since the last save; look just past them.
            size_t found = old;
            while (found < encoded_.size() && found - old < kLookAhead && !(encoded_[found].record == record))
                ++found;
            if (found < encoded_.size() && found - old < kLookAhead) {
                next.push_back(std::move(encoded_[found]));
                old = found + 1;
            } else {
                next.push_back({record, detail::Dump(nlohmann::json(record))});
            }
            length += next.back().text.size() + 1;
        }
        encoded_ = std::move(next);
        std::string text;
        text.reserve(length + 12);
        text += "{\"List\":[";
        for (size_t i = 0; i < encoded_.size(); ++i) {
            if (i > 0) text += ',';
            text += encoded_[i].text;
        }
        text += "]}";
        GamePlayerPrefs::SetString(key, text);
    }

  private:
    static constexpr size_t kLookAhead = 16;
    struct Encoded {
        T record;
        std::string text;
    };
    std::vector<Encoded> encoded_;
};

// The stored record; nothing when the key is missing (it is created holding empty text), empty
// or unreadable.
template <class T>
std::optional<T> JsonLoad(std::string_view key) {
    auto j = detail::ParseStored(key, GamePlayerPrefs::GetString(key));
    if (!j) return std::nullopt;
    try {
        return j->template get<T>();
    } catch (const nlohmann::json::exception& e) {
        detail::ReportUnreadable(key, e.what());
        return std::nullopt;
    }
}

// The stored list; empty when missing, empty or unreadable. An element that does not fit the
// record is left out (and logged) so the others are kept. At most `limit` elements are read: a
// longer list is cut, logged, and the saved game as it was kept in a copy.
template <class T>
std::vector<T> JsonLoadList(std::string_view key, size_t limit = std::numeric_limits<size_t>::max()) {
    std::vector<T> list;
    auto j = detail::ParseStored(key, GamePlayerPrefs::GetString(key));
    if (!j) return list;
    if (!j->is_object()) {
        detail::ReportUnreadable(key, "not a JSON object");
        return list;
    }
    auto member = j->find("List");
    if (member == j->end() || member->is_null()) return list;
    if (!member->is_array()) {
        detail::ReportUnreadable(key, "\"List\" is not an array");
        return list;
    }
    size_t dropped = 0;
    list.reserve(std::min(member->size(), limit));
    for (const auto& element : *member) {
        if (list.size() == limit) {
            detail::ReportTrimmed(key, member->size() - dropped, limit);
            break;
        }
        try {
            list.push_back(element.template get<T>());
        } catch (const nlohmann::json::exception&) {
            ++dropped;
        }
    }
    if (dropped > 0)
        detail::ReportUnreadable(key, std::to_string(dropped) + " of " + std::to_string(member->size()) +
                                          " entries do not fit the record and were left out");
    return list;
}

inline void RemoveJson(std::string_view key) {
    GamePlayerPrefs::DeleteKey(key);
}

// The member `key` of a JSON object converted from its text to T; a null member gives T's
// default, any failure `catchKey`.
template <class T>
T JsonTryGetData(const nlohmann::json& Json_LineData, std::string_view key, T catchKey) {
    if (!Json_LineData.is_object()) return catchKey;
    auto member = Json_LineData.find(std::string(key));
    if (member == Json_LineData.end()) return catchKey;
    if (member->is_null()) return T{};
    std::string text = member->is_string() ? member->template get<std::string>() : member->dump();
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (text == "true" || text == "True") return true;
        if (text == "false" || text == "False") return false;
        return catchKey;
    } else if constexpr (std::is_integral_v<T>) {
        int64_t value = 0;
        if (!GamePlayerPrefs::TryParseLong(text, value) ||
            value < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            static_cast<uint64_t>(value) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
            return catchKey;
        return static_cast<T>(value);
    } else {
        static_assert(std::is_floating_point_v<T>, "JsonTryGetData converts to text, bool or numbers");
        double value = 0;
        return GamePlayerPrefs::TryParseDouble(text, value) ? static_cast<T>(value) : catchKey;
    }
}

}  // namespace SKUtils
}  // namespace grove

#pragma once
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "game/base/EnumInfo.h"

namespace grove {

// Reading the authored data assets ("data/<Name>" -> assets/data/<Name>.json). A member that is
// absent keeps the field's initial value; a member of the wrong kind is logged and skipped, so a
// damaged asset never stops the game.
namespace DataAsset {

// The asset's JSON object; nothing (logged) when it is missing or does not parse.
std::optional<nlohmann::json> Load(std::string_view name);
std::string ResourcePath(std::string_view name);

void ReportBadMember(std::string_view owner, std::string_view member, std::string_view why);

template <class T>
bool ReadValue(const nlohmann::json& value, T& out) {
    if constexpr (NamedEnum<T>) {
        // Enumerations by member name, or by number as the engine's serialiser writes them.
        if (value.is_string()) {
            auto parsed = EnumFromName<T>(value.get<std::string>());
            if (!parsed) return false;
            out = *parsed;
            return true;
        }
        if (!value.is_number_integer()) return false;
        auto n = value.get<long long>();
        if (EnumName(static_cast<T>(n)).empty()) return false;
        out = static_cast<T>(n);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return false;
        out = value.get<bool>();
        return true;
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (!value.is_number()) return false;
        if constexpr (std::is_integral_v<T>) {
            if (!value.is_number_integer()) return false;
        }
        out = value.get<T>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return false;
        out = value.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, glm::ivec2> || std::is_same_v<T, glm::vec2>) {
        using C = typename T::value_type;
        if (!value.is_object()) return false;
        T v = out;
        auto x = value.find("x"), y = value.find("y");
        if ((x != value.end() && !ReadValue<C>(*x, v.x)) || (y != value.end() && !ReadValue<C>(*y, v.y)))
            return false;
        out = v;
        return true;
    } else {
        // Records and lists of records through their from_json.
        try {
            out = value.get<T>();
            return true;
        } catch (const nlohmann::json::exception&) {
            return false;
        }
    }
}

// Reads `member` of `object` into `field` when present.
template <class T>
void Read(const nlohmann::json& object, std::string_view member, T& field, std::string_view owner) {
    auto it = object.find(member);
    if (it == object.end() || it->is_null()) return;
    if (!ReadValue(*it, field)) ReportBadMember(owner, member, "has the wrong kind of value");
}

// Reads a list member element by element: an element that does not fit is logged and left out.
template <class T>
void ReadList(const nlohmann::json& object, std::string_view member, std::vector<T>& field,
              std::string_view owner) {
    auto it = object.find(member);
    if (it == object.end() || it->is_null()) return;
    if (!it->is_array()) {
        ReportBadMember(owner, member, "is not a list");
        return;
    }
    std::vector<T> list;
    for (const auto& element : *it) {
        T item{};
        if (ReadValue(element, item))
            list.push_back(std::move(item));
        else
            ReportBadMember(owner, member, "holds an element that does not fit; it is left out");
    }
    field = std::move(list);
}

// The one asset object of type T, made by `make` on first use and forgotten on a statics reset.
template <class T, class Make>
T& Cached(Make make) {
    static std::unique_ptr<T> instance;
    if (!instance) {
        static const bool registered = [] {
            engine::Statics::OnReset([] { instance.reset(); });
            return true;
        }();
        (void)registered;
        instance = std::make_unique<T>(make());
    }
    return *instance;
}

}  // namespace DataAsset
}  // namespace grove

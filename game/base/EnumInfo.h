#pragma once
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace grove {

// Member names of an enumeration, indexed by value from 0. A specialisation provides
//   static constexpr std::array<std::string_view, N> names;
//   static constexpr bool hasNone;   // a member None = -1 besides the named ones
// The names are stored in saved keys, so they are spelled exactly as the members.
template <class E>
struct EnumInfo;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumInfo<E>::names;
};

// The member's name; "None" for -1 when the enumeration has it; empty for a value that is no member.
template <NamedEnum E>
std::string_view EnumName(E value) {
    auto i = static_cast<long long>(value);
    if (i == -1 && EnumInfo<E>::hasNone) return "None";
    if (i < 0 || i >= static_cast<long long>(EnumInfo<E>::names.size())) return {};
    return EnumInfo<E>::names[static_cast<size_t>(i)];
}

template <NamedEnum E>
std::string EnumString(E value) {
    return std::string(EnumName(value));
}

// The member spelled exactly `name` (case-sensitive).
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    static const auto index = [] {
        std::unordered_map<std::string_view, int> m;
        const auto& names = EnumInfo<E>::names;
        for (size_t i = 0; i < names.size(); ++i) m.emplace(names[i], static_cast<int>(i));
        if (EnumInfo<E>::hasNone) m.emplace("None", -1);
        return m;
    }();
    auto it = index.find(name);
    if (it == index.end()) return std::nullopt;
    return static_cast<E>(it->second);
}

// The member named `text`, or the member whose number `text` is; any other text gives None.
template <NamedEnum E>
E EnumFromCell(std::string_view text) {
    static_assert(EnumInfo<E>::hasNone, "a table enumeration needs a None member");
    if (auto byName = EnumFromName<E>(text)) return *byName;
    int number = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, number);
    if (ec == std::errc() && end == last && first != last && number >= -1 &&
        number < static_cast<int>(EnumInfo<E>::names.size()))
        return static_cast<E>(number);
    return static_cast<E>(-1);
}

}  // namespace grove

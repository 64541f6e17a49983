/*
 * Turns a twelve-term amount into its stored JSON text, back again, and into a double. Writing
 * fills a fixed buffer with no JSON tree. Reading first tries a strict scan of exactly that layout
 * and falls back to the general JSON parser for anything else, so the two paths must agree on what
 * a term means. Only the term values are taken from a record; the scratch number never reaches the
 * result.
 */
#include "game/save/Scientific.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace grove {
namespace {

constexpr std::array<const char*, Scientific::kTerms> kSymbols = {"@", "K", "M", "G", "T", "P",
                                                                  "E", "Z", "Y", "B", "N", "D"};

// The term's value from whatever number the record holds; text, or a number outside the int
// range, makes the record unreadable rather than a silently wrong amount.
int ReadUnitNumber(const nlohmann::json& j) {
    if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        // Tested before the signed copy is trusted: 18446744073709551615 read as int64_t wraps to
        // -1, which would pass the range check below.
        if (j.is_number_unsigned() &&
            j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
            throw nlohmann::json::type_error::create(302, "UnitNumber out of range", &j);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    } else if (j.is_number_float()) {
        double d = j.get<double>();
        // The range is checked first because converting a double outside it to int is undefined.
        // The fraction is dropped, so 2.9 becomes 2.
        if (std::isfinite(d) && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())
            return static_cast<int>(d);
    }
    throw nlohmann::json::type_error::create(302, "UnitNumber is not an int", &j);
}

// Takes a literal off the front of the text (a fixed-size compare the compiler inlines).
template <size_t N>
bool Eat(std::string_view& text, const char (&literal)[N]) {
    // N counts the literal's closing zero byte, which the text does not contain. On a mismatch the
    // text is left as it was.
    constexpr size_t n = N - 1;
    if (text.size() < n || std::memcmp(text.data(), literal, n) != 0) return false;
    text.remove_prefix(n);
    return true;
}

// The record exactly as ToRecord writes it (any scratch number); false for any other layout,
// which the general JSON reader then handles.
bool ReadCanonical(std::string_view text, Scientific& s) {
    // Terms are stored as they are read, so a false return can leave s partly filled; FromRecord
    // then overwrites it or discards it.
    if (!Eat(text, "{\"scientificCounts\":[")) return false;
    for (int i = 0; i < Scientific::kTerms; ++i) {
        if (i > 0 && !Eat(text, ",")) return false;
        if (!Eat(text, "{\"UnitNumber\":")) return false;
        int value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end == text.data()) return false;
        text.remove_prefix(static_cast<size_t>(end - text.data()));
        if (!Eat(text, ",\"UnitSymbol\":\"") || text.empty() || text[0] != kSymbols[i][0]) return false;
        text.remove_prefix(1);
        if (!Eat(text, "\",\"number\":")) return false;
        // The scratch value of a multiplication does not count; it only has to be a number.
        if (!Eat(text, "0.0}")) {
            // The scratch number runs up to the next closing brace. An empty one, or a missing
            // brace, fails the scan; the characters are checked but the number is not parsed.
            size_t close = text.find('}');
            if (close == 0 || close == std::string_view::npos) return false;
            for (char c : text.substr(0, close))
                if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
                    return false;
            text.remove_prefix(close + 1);
        }
        s.scientificCounts[i].UnitNumber = value;
    }
    // Anything after the closing brackets, even a line break, sends the record to the general
    // reader.
    return text == "]}";
}

}  // namespace

const char* UnitSymbolOf(int index) {
    return index >= 0 && index < Scientific::kTerms ? kSymbols[index] : "";
}

std::string Scientific::ToRecord() const {
    // Written into one buffer: at most 66 characters a term.
    char buf[24 + kTerms * 66];
    // The longest term takes 57 characters with its comma, and the opening and closing text take
    // 23 of the 24 spare ones. A longer symbol or a new field needs these sizes counted again, as
    // put does not check for room.
    char* p = buf;
    auto put = [&p](std::string_view part) {
        std::memcpy(p, part.data(), part.size());
        p += part.size();
    };
    put("{\"scientificCounts\":[");
    for (int i = 0; i < kTerms; ++i) {
        if (i > 0) *p++ = ',';
        put("{\"UnitNumber\":");
        // The longest int, -2147483648, takes 11 characters, so the 12 allowed here always
        // suffice.
        p = std::to_chars(p, p + 12, scientificCounts[i].UnitNumber).ptr;
        put(",\"UnitSymbol\":\"");
        *p++ = kSymbols[i][0];
        put("\",\"number\":0.0}");
    }
    put("]}");
    return std::string(buf, p);
}

std::optional<Scientific> Scientific::FromRecord(std::string_view text, std::string& why) {
    Scientific s;
    if (ReadCanonical(text, s)) return s;
    // With exceptions turned off, malformed text comes back as a discarded value, which is tested
    // next.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        constexpr size_t kShown = 200;
        why = "bad JSON: " + std::string(text.substr(0, kShown)) + (text.size() > kShown ? "..." : "");
        return std::nullopt;
    }
    try {
        s = j.get<Scientific>();
        return s;
    } catch (const nlohmann::json::exception& e) {
        why = e.what();
        return std::nullopt;
    }
}

void to_json(nlohmann::json& j, const Scientific& s) {
    nlohmann::json terms = nlohmann::json::array();
    for (int i = 0; i < Scientific::kTerms; ++i)
        terms.push_back(
            {{"UnitSymbol", kSymbols[i]}, {"UnitNumber", s.scientificCounts[i].UnitNumber}, {"number", 0.0}});
    // The JSON object sorts its keys, so a dump gives UnitNumber, UnitSymbol, number, the same
    // order that ToRecord writes by hand.
    j = nlohmann::json{{"scientificCounts", std::move(terms)}};
}

void from_json(const nlohmann::json& j, Scientific& s) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "not an object", &j);
    auto it = j.find("scientificCounts");
    if (it == j.end() || !it->is_array())
        throw nlohmann::json::type_error::create(302, "no list of terms", &j);
    if (it->size() != Scientific::kTerms)
        throw nlohmann::json::type_error::create(302, std::to_string(it->size()) + " terms instead of twelve",
                                                 &j);
    // Filled apart from s, so a throw on a later term leaves the caller's value unchanged. A term
    // without UnitNumber counts as 0, and its symbol is not compared with its place.
    Scientific out;
    for (int i = 0; i < Scientific::kTerms; ++i) {
        const nlohmann::json& term = (*it)[static_cast<size_t>(i)];
        if (!term.is_object()) throw nlohmann::json::type_error::create(302, "a term is not an object", &j);
        if (auto n = term.find("UnitNumber"); n != term.end())
            out.scientificCounts[i].UnitNumber = ReadUnitNumber(*n);
    }
    s = out;
}

double Scientific::GetDouble() const {
    // The exact digits, parsed once: the double nearest to the whole amount.
    char digits[kTerms * 10 + 1];
    char* p = digits;
    for (int i = kTerms - 1; i >= 0; --i) {
        int v = scientificCounts[i].UnitNumber;
        if (v < 0) return 0;
        // Lower terms are padded to three digits to keep their place: 5 K and 7 ones end in
        // "005007", read as 5007. The top term needs no padding, and a term above 999 is written
        // in full, which is why the buffer allows ten digits for each.
        if (i == kTerms - 1 || v > 999) {
            p = std::to_chars(p, digits + sizeof digits, v).ptr;
        } else {
            *p++ = static_cast<char>('0' + v / 100);
            *p++ = static_cast<char>('0' + v / 10 % 10);
            *p++ = static_cast<char>('0' + v % 10);
        }
    }
    double value = 0;
    auto [end, ec] = std::from_chars(digits, p, value);
    return ec == std::errc() && end == p ? value : 0;
}

}  // namespace grove

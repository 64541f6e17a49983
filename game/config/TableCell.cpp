/*
 * Parses table cells, for numbers mostly in two steps: Scan checks the whole text against a style
 * and takes it apart into a Number, then ToInt or ToFloating turns that into a value. A refusal
 * travels as nullopt until Int, Float or Double replaces it with 0. PlainInt and Bool bypass Scan
 * and apply narrower rules. Trim and Split return views into the caller's text, which must outlive
 * them.
 */
#include "game/config/TableCell.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <string>

namespace grove {
namespace {

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Switches for the notations that Scan accepts only on request: "(5)" and "5-", both meaning -5.
struct Style {
    bool parentheses = false;
    bool trailingSign = false;
};
constexpr Style kAny{true, true};
constexpr Style kFloat{false, false};

// A number taken apart: sign, the digits before and after the point, and the exponent.
struct Number {
    bool negative = false;
    std::string whole;
    std::string fraction;
    long long exponent = 0;
};

// Consumes the text from left to right with i; at least one digit must come before any exponent.
// "(1,200.5e2)" gives negative, whole "1200", fraction "5" and exponent 2 under kAny, but nullopt
// under kFloat.
std::optional<Number> Scan(std::string_view text, Style style) {
    text = TableCell::Trim(text);
    Number n;
    bool signSeen = false;
    if (style.parentheses && text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        n.negative = true;
        signSeen = true;
        text = text.substr(1, text.size() - 2);
    }
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (signSeen) return std::nullopt;
        n.negative = text[i] == '-';
        signSeen = true;
        ++i;
    }
    if (i < text.size() && IsDigit(text[i])) {
        // Commas are dropped wherever they stand after the first digit, so "1,2,3" reads as 123.
        for (; i < text.size() && (IsDigit(text[i]) || text[i] == ','); ++i)
            if (text[i] != ',') n.whole += text[i];
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i) n.fraction += text[i];
    }
    if (n.whole.empty() && n.fraction.empty()) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negExp = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negExp = text[i++] == '-';
        if (i >= text.size() || !IsDigit(text[i])) return std::nullopt;
        // The exponent stops growing at six digits to avoid overflow, but the remaining digits are
        // still consumed so that the end check holds.
        for (; i < text.size() && IsDigit(text[i]); ++i)
            if (n.exponent < 100000) n.exponent = n.exponent * 10 + (text[i] - '0');
        if (negExp) n.exponent = -n.exponent;
    }
    if (style.trailingSign && !signSeen && i < text.size() && (text[i] == '+' || text[i] == '-')) {
        n.negative = text[i] == '-';
        ++i;
    }
    if (i != text.size()) return std::nullopt;
    return n;
}

// Works on the digits and not in floating point, so nothing is rounded. "1.50e1" becomes digits
// "150" with exponent 1 - 2 = -1; the digit cut off is 0, so the result is 15. "1.5" would cut off
// a 5 and is refused.
std::optional<int> ToInt(const Number& n) {
    std::string digits = n.whole + n.fraction;
    long long exponent = n.exponent - static_cast<long long>(n.fraction.size());
    size_t firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return 0;
    digits.erase(0, firstNonZero);
    if (exponent < 0) {
        // The digits that fall behind the point must all be zeros.
        size_t cut = static_cast<size_t>(-exponent);
        if (cut >= digits.size()) return std::nullopt;
        if (digits.find_first_not_of('0', digits.size() - cut) != std::string::npos) return std::nullopt;
        digits.resize(digits.size() - cut);
    } else {
        // Checked before appending, so that an exponent like 999999 cannot build a huge string.
        if (exponent > 10) return std::nullopt;
        digits.append(static_cast<size_t>(exponent), '0');
    }
    // An int has at most 10 digits; this also keeps stoll from overflowing.
    if (digits.size() > 10) return std::nullopt;
    long long value = std::stoll(digits);
    if (n.negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

// Rebuilds a plain text without commas or sign for from_chars, such as "0.5e0" for ".5", and
// applies the sign afterwards. Out-of-range values come back as 0.
template <class F>
F ToFloating(const Number& n) {
    std::string text =
        (n.whole.empty() ? "0" : n.whole) + "." + n.fraction + "e" + std::to_string(n.exponent);
    F value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return n.negative ? -value : value;
}

}  // namespace

std::string_view TableCell::Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

int TableCell::Int(std::string_view text) {
    auto n = Scan(text, kAny);
    if (!n) return 0;
    return ToInt(*n).value_or(0);
}

float TableCell::Float(std::string_view text) {
    auto n = Scan(text, kAny);
    return n ? ToFloating<float>(*n) : 0.0f;
}

double TableCell::Double(std::string_view text) {
    auto n = Scan(text, kFloat);
    return n ? ToFloating<double>(*n) : 0.0;
}

bool TableCell::Bool(std::string_view text) {
    text = Trim(text);
    if (text.size() != 4) return false;
    const char* word = "true";
    for (size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
}

std::optional<int> TableCell::PlainInt(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        // One above INT_MAX is let through because -2147483648 needs it; the check after the sign
        // refuses it for positive numbers. Stopping here also keeps value from overflowing.
        if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::vector<std::string_view> TableCell::Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    // Without this, find would match an empty separator at the same place forever.
    if (separator.empty()) return {text};
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // The rest after the last separator is a piece even when empty: "a,,b," gives "a", "",
            // "b" and "".
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

}  // namespace grove

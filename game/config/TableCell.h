#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace grove {

// How a table cell's text becomes a number or a flag. Numbers are read culture-independently
// ("." as decimal point, "," as thousands separator); a cell that does not parse gives 0 / false.
struct TableCell {
    // The permissive style: blanks around, a leading or trailing sign or parentheses, thousands
    // separators, a decimal point with a zero fraction, an exponent. "1,200" is 1200, "1.5" is 0.
    static int Int(std::string_view text);
    // The same style as Int, read as a 32-bit float; out of range gives 0.
    static float Float(std::string_view text);
    // Blanks around, a leading sign, thousands separators, a decimal point and an exponent.
    static double Double(std::string_view text);
    // "true" / "false" in any letter case with blanks around; anything else is false.
    static bool Bool(std::string_view text);
    // Blanks around and a leading sign only; nullopt when it does not parse.
    static std::optional<int> PlainInt(std::string_view text);

    // Pieces of `text` between occurrences of `separator`, scanned left to right.
    static std::vector<std::string_view> Split(std::string_view text, std::string_view separator);
    static std::string_view Trim(std::string_view text);
};

}  // namespace grove

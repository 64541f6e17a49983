#pragma once
#include <map>
#include <string>
#include <string_view>

#include "game/save/Scientific.h"

namespace engine {
class Text;
}

namespace grove {

// Creates, parses, adds, subtracts, multiplies, compares, shows and stores big numbers.
// "In place" operations change and return their first argument.
class LargeNumberController {
  public:
    static const std::map<int, std::string>& Dic_UnitKeySort();
    static const std::map<std::string, int, std::less<>>& Dic_UnitValueSort();
    static const std::map<std::string, int, std::less<>>& Dic_UnitPower();

    static Scientific Create();
    // A plain digit text, cut into groups of three from the right; a group that is not three
    // (or fewer) digits counts as 0; the groups from the top unit up make the top term. `random`
    // is not used.
    static Scientific ToScientificCountForTemp(std::string_view value, bool random = false);
    // Rounded to a whole number, halves away from zero; below 0 gives 0.
    static Scientific ToScientificCountForFloat(float num);
    // Exact; below 0 gives 0. Every int amount (rewards, prices, comparisons) comes through here.
    static Scientific ToScientificCountForInt(long long num);

    // The top term takes the carry; past the int range the value stays at the largest amount.
    static Scientific& AddBalance(Scientific& lis_a, const Scientific& lis_b);
    static Scientific Addition(const Scientific& lis_a, const Scientific& lis_b);
    // Subtracting more than there is leaves zero.
    static Scientific& SubBalance(Scientific& lis_a, const Scientific& lis_b);
    static Scientific Subtraction(const Scientific& lis_a, const Scientific& lis_b);
    // Float products of each term, rounded to tenths. Past the top unit the top term grows;
    // past the int range the value stays at the largest amount, with a warning.
    static Scientific& MultiplyBalance(Scientific& lis_a, float multiply);
    static Scientific Multiplication(const Scientific& lis_a, float multiply);

    // 1, -1 or 0.
    static int CompareTheSize(const Scientific& a, const Scientific& b);
    static int CompareTheSize(const Scientific& a, int b);

    static std::string ToText(const Scientific& value);
    static std::string ToText(int value);
    static std::string ToText(std::string_view value);

    // Shows the display text on the widget; a non-empty `preFix` is a format whose {0} takes it
    // (a format that does not fit is shown as it is).
    static void SetLargeNumberText(engine::Text* objText, const Scientific& value,
                                   std::string_view preFix = {});
    static void SetLargeNumberText(engine::Text* objText, int value, std::string_view preFix = {});
    static void SetLargeNumberText(engine::Text* objText, std::string_view value,
                                   std::string_view preFix = {});

    // Stores the value as its JSON record.
    static void PlayerPrefsSet(const Scientific& lis_a, const std::string& key);
    // The stored value; zero when the key is missing or its record cannot be used.
    static Scientific PlayerPrefsGet(const std::string& key);
    static Scientific ToScientificCountForCache(const std::string& value);

    static int GetUnitNumber(double num);
    static std::string GetUnitSymbol(double num);
    static void AnalysisPowerForInt(double num, double& newNum, int& power);
    static double AnalysisPowerForString(std::string_view parameter);
    static int GetNewUnitSortNumber(std::string_view symbol);
    static std::string GetNewUnitSortSymbol(std::string_view symbol);

  private:
    // The stored record as a usable value (none negative), carried into range.
    static bool Usable(Scientific& value, std::string& why);
    // The value of a stored text; zero (reported under `key`) when it cannot be used.
    static Scientific FromStored(const std::string& key, std::string_view text);
};

}  // namespace grove

#include "game/save/LargeNumberController.h"
#include "game/config/SKUtilsText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/SKUtils.h"
#include "game/base/SKUtilsStore.h"
#include "game/save/ClampedInt.h"

namespace grove {
namespace {

constexpr int kTop = Scientific::kTerms - 1;
constexpr std::array<const char*, Scientific::kTerms> kSymbols = {"@", "K", "M", "G", "T", "P",
                                                                  "E", "Z", "Y", "B", "N", "D"};
constexpr int kIntMax = std::numeric_limits<int>::max();

// A value built by hand may lack terms; every operation works on all twelve.
void EnsureTerms(Scientific& s) {
    if (s.scientificCounts.size() == Scientific::kTerms) return;
    s.scientificCounts.resize(Scientific::kTerms);
    for (int i = 0; i < Scientific::kTerms; ++i)
        if (s.scientificCounts[i].UnitSymbol.empty()) s.scientificCounts[i].UnitSymbol = kSymbols[i];
}

int At(const Scientific& s, int i) {
    return i < static_cast<int>(s.scientificCounts.size()) ? s.scientificCounts[i].UnitNumber : 0;
}

int& Term(Scientific& s, int i) {
    return s.scientificCounts[i].UnitNumber;
}

// Moves every term's thousands into the next one, from the ones up to `last`; the term above
// `last` takes the final carry (or drops it when `keepTop` is false).
void Carry(Scientific& s, int last, bool keepTop) {
    for (int i = 0; i <= last; ++i) {
        int extra = Term(s, i) / 1000;
        if (extra == 0) continue;
        Term(s, i) %= 1000;
        if (keepTop || i < last) Term(s, i + 1) = ClampToInt(static_cast<long long>(Term(s, i + 1)) + extra);
    }
}

bool IsDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

const std::map<int, std::string>& LargeNumberController::Dic_UnitKeySort() {
    static const std::map<int, std::string> map = [] {
        std::map<int, std::string> m;
        for (int i = 0; i < Scientific::kTerms; ++i) m.emplace(i, kSymbols[i]);
        return m;
    }();
    return map;
}

const std::map<std::string, int, std::less<>>& LargeNumberController::Dic_UnitValueSort() {
    static const std::map<std::string, int, std::less<>> map = [] {
        std::map<std::string, int, std::less<>> m;
        for (int i = 0; i < Scientific::kTerms; ++i) m.emplace(kSymbols[i], i);
        return m;
    }();
    return map;
}

const std::map<std::string, int, std::less<>>& LargeNumberController::Dic_UnitPower() {
    static const std::map<std::string, int, std::less<>> map = [] {
        std::map<std::string, int, std::less<>> m;
        for (int i = 0; i < Scientific::kTerms; ++i) m.emplace(kSymbols[i], 3 * i);
        return m;
    }();
    return map;
}

Scientific LargeNumberController::Create() {
    std::vector<ScientificCount> counts(Scientific::kTerms);
    for (int i = 0; i < Scientific::kTerms; ++i) counts[i].UnitSymbol = kSymbols[i];
    return Scientific(std::move(counts));
}

Scientific LargeNumberController::ToScientificCountForTemp(std::string_view value, bool) {
    Scientific s = Create();
    // Groups of three characters (not bytes) from the right end.
    size_t end = value.size();
    for (int group = 0; end > 0; ++group) {
        size_t begin = end;
        for (int chars = 0; chars < 3 && begin > 0;) {
            --begin;
            if ((static_cast<unsigned char>(value[begin]) & 0xC0) != 0x80) ++chars;
        }
        if (group > kTop) break;
        std::string_view part = value.substr(begin, end - begin);
        if (IsDigits(part)) std::from_chars(part.data(), part.data() + part.size(), Term(s, group));
        end = begin;
    }
    return s;
}

Scientific LargeNumberController::ToScientificCountForFloat(float num) {
    Scientific s = Create();
    if (!(num > 0)) return s;
    if (std::isinf(num)) {
        for (int i = 0; i < Scientific::kTerms; ++i) Term(s, i) = 999;
        return s;
    }
    double v = std::round(static_cast<double>(num));
    for (int i = 0; i < kTop; ++i) {
        Term(s, i) = static_cast<int>(std::fmod(v, 1000.0));
        v = std::floor(v / 1000.0);
    }
    Term(s, kTop) = v > kIntMax ? kIntMax : static_cast<int>(v);
    return s;
}

Scientific& LargeNumberController::AddBalance(Scientific& lis_a, const Scientific& lis_b) {
    EnsureTerms(lis_a);
    for (int i = 0; i < Scientific::kTerms; ++i) {
        long long sum = static_cast<long long>(Term(lis_a, i)) + At(lis_b, i);
        if (sum >= 1000 && i < kTop) {
            // The carry reaches the next term before the next term of b is added to it.
            Term(lis_a, i + 1) = ClampToInt(static_cast<long long>(Term(lis_a, i + 1)) + 1);
            sum -= 1000;
        }
        Term(lis_a, i) = ClampToInt(sum);
    }
    return lis_a;
}

Scientific LargeNumberController::Addition(const Scientific& lis_a, const Scientific& lis_b) {
    Scientific copy = lis_a;
    return AddBalance(copy, lis_b);
}

Scientific& LargeNumberController::SubBalance(Scientific& lis_a, const Scientific& lis_b) {
    EnsureTerms(lis_a);
    if (CompareTheSize(lis_a, lis_b) < 0) {
        for (auto& c : lis_a.scientificCounts) c.UnitNumber = 0;
        return lis_a;
    }
    int borrow = 0;
    for (int i = 0; i < Scientific::kTerms; ++i) {
        long long d = static_cast<long long>(Term(lis_a, i)) - borrow - At(lis_b, i);
        borrow = 0;
        while (d < 0 && i < kTop) {
            d += 1000;
            ++borrow;
        }
        Term(lis_a, i) = static_cast<int>(d);
    }
    return lis_a;
}

Scientific LargeNumberController::Subtraction(const Scientific& lis_a, const Scientific& lis_b) {
    Scientific copy = lis_a;
    return SubBalance(copy, lis_b);
}

Scientific& LargeNumberController::MultiplyBalance(Scientific& lis_a, float multiply) {
    EnsureTerms(lis_a);
    auto& terms = lis_a.scientificCounts;
    if (!(multiply > 0)) {
        for (auto& c : terms) c.UnitNumber = 0, c.number = 0;
        return lis_a;
    }
    for (int i = kTop; i >= 0; --i) {
        terms[i].number = static_cast<float>(terms[i].UnitNumber) * multiply;
        terms[i].UnitNumber = 0;
    }
    bool saturated = false;
    for (int i = 0; i < Scientific::kTerms && !saturated; ++i) {
        double n = GamePlayerPrefs::RoundHalfEven(terms[i].number, 1);
        terms[i].number = 0;
        if (!std::isfinite(n)) {
            saturated = true;
            break;
        }
        double whole = std::floor(n);
        int tenths = 0;
        if (n < 1e15) {
            long long t = std::llround(n * 10);
            whole = static_cast<double>(t / 10);
            tenths = static_cast<int>(t % 10);
        }
        // A tenth of a term is a hundred of the term below, except that a tenth of a K is not
        // carried into the ones.
        if (tenths > 0 && i >= 2) terms[i - 1].UnitNumber += 100 * tenths;
        for (int g = 0; whole > 0; ++g) {
            if (i + g > kTop) {
                saturated = true;
                break;
            }
            terms[i + g].UnitNumber += static_cast<int>(std::fmod(whole, 1000.0));
            whole = std::floor(whole / 1000.0);
        }
    }
    if (saturated) {
        for (auto& c : terms) c.number = 0;
        terms[kTop].UnitNumber = 999;
        terms[kTop - 1].UnitNumber = 999;
        Carry(lis_a, kTop - 2, false);
    } else {
        Carry(lis_a, kTop - 1, true);
    }
    return lis_a;
}

Scientific LargeNumberController::Multiplication(const Scientific& lis_a, float multiply) {
    Scientific copy = lis_a;
    return MultiplyBalance(copy, multiply);
}

int LargeNumberController::CompareTheSize(const Scientific& a, const Scientific& b) {
    for (int i = kTop; i >= 0; --i) {
        int x = At(a, i), y = At(b, i);
        if (x > y) return 1;
        if (x < y) return -1;
    }
    return 0;
}

int LargeNumberController::CompareTheSize(const Scientific& a, int b) {
    return CompareTheSize(a, ToScientificCountForFloat(static_cast<float>(b)));
}

std::string LargeNumberController::ToText(const Scientific& value) {
    int top = kTop;
    while (top >= 0 && At(value, top) <= 0) --top;
    if (top < 0) return "0";
    std::string text = std::to_string(At(value, top));
    if (top > 0 && At(value, top - 1) > 0) {
        char digits[8];
        int count = std::snprintf(digits, sizeof digits, "%03d", At(value, top - 1) % 1000);
        // Cut, never rounded: the whole text stays under six characters.
        while (count > 0 && text.size() + 1 + static_cast<size_t>(count) >= 6) --count;
        while (count > 1 && digits[count - 1] == '0') --count;
        if (count > 0) {
            text += '.';
            text.append(digits, static_cast<size_t>(count));
        }
    }
    if (top > 0) text += kSymbols[top];
    return text;
}

std::string LargeNumberController::ToText(int value) {
    return ToText(ToScientificCountForFloat(static_cast<float>(value)));
}

std::string LargeNumberController::ToText(std::string_view value) {
    return ToText(ToScientificCountForTemp(value));
}

void LargeNumberController::SetLargeNumberText(engine::Text* objText, const Scientific& value,
                                               std::string_view preFix) {
    if (!objText) return;
    std::string text = ToText(value);
    objText->text = preFix.empty() ? text : SKUtils::Format(preFix, text);
}

void LargeNumberController::SetLargeNumberText(engine::Text* objText, int value, std::string_view preFix) {
    SetLargeNumberText(objText, ToScientificCountForFloat(static_cast<float>(value)), preFix);
}

void LargeNumberController::SetLargeNumberText(engine::Text* objText, std::string_view value,
                                               std::string_view preFix) {
    SetLargeNumberText(objText, ToScientificCountForTemp(value), preFix);
}

void LargeNumberController::PlayerPrefsSet(const Scientific& lis_a, const std::string& key) {
    if (lis_a.scientificCounts.size() != Scientific::kTerms) return;
    SKUtils::JsonSave(key, lis_a);
}

bool LargeNumberController::Usable(Scientific& value, std::string& why) {
    if (value.scientificCounts.size() != Scientific::kTerms) {
        why = std::to_string(value.scientificCounts.size()) + " terms instead of twelve";
        return false;
    }
    for (int i = 0; i < Scientific::kTerms; ++i) {
        ScientificCount& c = value.scientificCounts[i];
        if (c.UnitNumber < 0) {
            why = "a negative term";
            return false;
        }
        c.UnitSymbol = kSymbols[i];
        c.number = 0;
    }
    Carry(value, kTop - 1, true);
    return true;
}

Scientific LargeNumberController::PlayerPrefsGet(const std::string& key) {
    if (!GamePlayerPrefs::HasKey(key)) {
        engine::Log::Info("创建大数：" + key);
        return Create();
    }
    engine::Log::Info("获得大数：" + key + " = " + engine::PlayerPrefs::GetString(key));
    return ToScientificCountForCache(key);
}

Scientific LargeNumberController::ToScientificCountForCache(const std::string& value) {
    auto record = SKUtils::JsonLoad<Scientific>(value);
    std::string why;
    if (record && Usable(*record, why)) return *record;
    if (record) engine::PlayerPrefs::ReportUnreadable(value, why);
    return Create();
}

int LargeNumberController::GetUnitNumber(double num) {
    double l = std::log10(num);
    if (!std::isfinite(l) || std::fabs(l) > 1e9) return 38;
    int p = static_cast<int>(l);
    for (int i = 0; i < Scientific::kTerms; ++i)
        if (3 * i <= p && p < 3 * i + 3) return 3 * i;
    return 38;
}

std::string LargeNumberController::GetUnitSymbol(double num) {
    int power = GetUnitNumber(num);
    return power == 38 ? "∞" : kSymbols[power / 3];
}

void LargeNumberController::AnalysisPowerForInt(double num, double& newNum, int& power) {
    power = GetUnitNumber(std::fabs(num));
    newNum = num / std::pow(10.0, power);
}

double LargeNumberController::AnalysisPowerForString(std::string_view parameter) {
    size_t caret = parameter.find('^');
    double x = 0;
    if (caret != std::string_view::npos && GamePlayerPrefs::TryParseDouble(parameter.substr(0, caret), x)) {
        auto unit = Dic_UnitPower().find(parameter.substr(caret + 1));
        if (unit != Dic_UnitPower().end()) return x * std::pow(10.0, unit->second);
    }
    engine::Log::Warning("LargeNumberController: \"" + std::string(parameter) +
                         "\" is not a number with a unit");
    return 0;
}

int LargeNumberController::GetNewUnitSortNumber(std::string_view symbol) {
    auto it = Dic_UnitValueSort().find(symbol);
    if (it == Dic_UnitValueSort().end() || it->second >= kTop) return -1;
    return it->second + 1;
}

std::string LargeNumberController::GetNewUnitSortSymbol(std::string_view symbol) {
    int next = GetNewUnitSortNumber(symbol);
    return next < 0 ? "" : kSymbols[next];
}

}  // namespace grove

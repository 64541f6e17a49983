/*
 * Does arithmetic on amounts held as base-1000 terms, the ones at index 0 and the largest unit at
 * kTop. Lower terms stay between 0 and 999, and the top term takes the rest up to the int range,
 * where amounts saturate instead of wrapping. Text, ints, floats and stored records are turned
 * into this form, the Balance functions change an amount in place, and their counterparts work on
 * a copy. ToText shortens an amount for labels, and FromStored checks a record before it is used.
 */
#include "game/save/LargeNumberController.h"
#include "game/config/SKUtilsText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/SKUtils.h"

namespace grove {
namespace {

// The last term has no next one to carry into, so the loops stop before it and it is handled
// apart.
constexpr int kTop = Scientific::kTerms - 1;
constexpr int kIntMax = std::numeric_limits<int>::max();

int& Term(Scientific& s, int i) {
    return s.scientificCounts[i].UnitNumber;
}
int At(const Scientific& s, int i) {
    return s.scientificCounts[i].UnitNumber;
}

// Lets the warning through once, since a saturated balance would otherwise log at each further
// gain. A statics reset arms it again.
bool& warnedSaturation() {
    static bool warned = false;
    static const bool registered = [] {
        engine::Statics::OnReset([] { warned = false; });
        return true;
    }();
    (void)registered;
    return warned;
}

// The largest amount there is: the top term at the end of the int range, every other at 999.
void Saturate(Scientific& s) {
    for (int i = 0; i < kTop; ++i) Term(s, i) = 999;
    Term(s, kTop) = kIntMax;
    if (!warnedSaturation()) {
        warnedSaturation() = true;
        engine::Log::Warning("LargeNumberController: an amount passed the largest value (" +
                             std::to_string(kIntMax) + " D) and stays there");
    }
}

// Adds `v` to the top term; false when that passes the int range.
bool AddToTop(Scientific& s, long long v) {
    // Summed in 64 bits, so the range check sees the true value. On false the term is left as it
    // was, and the caller has to saturate.
    long long top = static_cast<long long>(Term(s, kTop)) + v;
    if (top > kIntMax) return false;
    Term(s, kTop) = static_cast<int>(top);
    return true;
}

// Moves every term's thousands into the next one, from the ones up to the top term, which
// takes what is left (saturating past the int range).
void Carry(Scientific& s) {
    // Ones of 2500 become 500 and pass 2 to the next term. Terms must not be negative: % would
    // leave a negative remainder.
    long long carry = 0;
    for (int i = 0; i < kTop; ++i) {
        long long v = Term(s, i) + carry;
        carry = v / 1000;
        Term(s, i) = static_cast<int>(v % 1000);
    }
    if (carry && !AddToTop(s, carry)) Saturate(s);
}

// Splits a whole number into base-1000 terms from index `first` up; the part from the top unit
// up goes to the top term. False when that passes the int range.
bool AddWhole(Scientific& s, int first, unsigned long long whole) {
    // From index 0, 1234567 puts 567, 234 and 1 into terms 0, 1 and 2. It adds to what is there
    // without carrying, so the target terms should start at zero.
    for (int i = first; whole > 0; ++i) {
        if (i == kTop)
            return whole <= static_cast<unsigned long long>(kIntMax) &&
                   AddToTop(s, static_cast<long long>(whole));
        Term(s, i) += static_cast<int>(whole % 1000);
        whole /= 1000;
    }
    return true;
}

// To the nearest whole number, halves to even, as the default rounding mode does; adding and
// taking away 1.5 x 2^52 leaves no fraction (and is far cheaper than nearbyint).
double RoundHalfEven(double x) {
    constexpr double kShift = 6755399441055744.0;
    // Below 2^51 the shifted sum lies between 2^52 and 2^53, where doubles are whole numbers, so
    // the addition itself rounds: 2.5 gives 2 and 3.5 gives 4. Larger values and NaN take the
    // floor. Fast-math options could fold the two operations away and lose the rounding.
    if (!(x < 2251799813685248.0)) return std::floor(x);
    return (x + kShift) - kShift;
}

// Every term below the top between 0 and 999.
bool Normalised(const Scientific& s) {
    bool ok = true;
    // As unsigned, a negative term becomes a huge number, so one comparison checks both ends of
    // the range.
    for (int i = 0; i < kTop; ++i) ok &= static_cast<unsigned>(At(s, i)) <= 999u;
    return ok;
}

bool IsDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

int GroupValue(std::string_view part) {
    // One character that is not a digit zeroes its whole group: "12a" counts as 0, not 12.
    if (!IsDigits(part)) return 0;
    int v = 0;
    for (char c : part) v = v * 10 + (c - '0');
    return v;
}

}  // namespace

const std::map<int, std::string>& LargeNumberController::Dic_UnitKeySort() {
    static const std::map<int, std::string> map = [] {
        std::map<int, std::string> m;
        for (int i = 0; i < Scientific::kTerms; ++i) m.emplace(i, UnitSymbolOf(i));
        return m;
    }();
    return map;
}

// The transparent std::less<> lets find take a string_view without building a string.
const std::map<std::string, int, std::less<>>& LargeNumberController::Dic_UnitValueSort() {
    static const std::map<std::string, int, std::less<>> map = [] {
        std::map<std::string, int, std::less<>> m;
        for (int i = 0; i < Scientific::kTerms; ++i) m.emplace(UnitSymbolOf(i), i);
        return m;
    }();
    return map;
}

const std::map<std::string, int, std::less<>>& LargeNumberController::Dic_UnitPower() {
    static const std::map<std::string, int, std::less<>> map = [] {
        std::map<std::string, int, std::less<>> m;
        // Index 1 stands for 10^3, index 2 for 10^6, and so on.
        for (int i = 0; i < Scientific::kTerms; ++i) m.emplace(UnitSymbolOf(i), 3 * i);
        return m;
    }();
    return map;
}

Scientific LargeNumberController::Create() {
    return Scientific{};
}

Scientific LargeNumberController::ToScientificCountForTemp(std::string_view value, bool) {
    Scientific s;
    // The table form, plain digits: three at a time from the right.
    if (value.size() <= 3 * kTop + 9 && IsDigits(value)) {
        const char* p = value.data() + value.size();
        for (int group = 0; p != value.data(); ++group) {
            // Below the top, a group is the last three digits left, or fewer at the front. The top
            // group takes the rest, at most nine digits by the length check, so v fits an int.
            // "1234567" gives 567, 234 and 1.
            const char* begin = group < kTop ? std::max(value.data(), p - 3) : value.data();
            int v = 0;
            for (const char* c = begin; c != p; ++c) v = v * 10 + (*c - '0');
            Term(s, group) = v;
            p = begin;
        }
        return s;
    }
    // Groups of three characters (not bytes) from the right end; from the top unit up, the
    // groups make the top term.
    size_t end = value.size();
    // What one unit of the current group is worth in top units: 1, then 1000, and so on.
    long long topScale = 1;
    bool saturated = false;
    for (int group = 0; end > 0; ++group) {
        size_t begin = end;
        // UTF-8 continuation bytes (10xxxxxx) are stepped over without counting, so a character of
        // several bytes is never split between groups.
        for (int chars = 0; chars < 3 && begin > 0;) {
            --begin;
            if ((static_cast<unsigned char>(value[begin]) & 0xC0) != 0x80) ++chars;
        }
        int v = GroupValue(value.substr(begin, end - begin));
        end = begin;
        if (group < kTop) {
            Term(s, group) = v;
            continue;
        }
        // Zero groups are skipped, so a long run of leading zeros does not saturate. The scale is
        // tested before multiplying, which keeps the product within 64 bits.
        if (v > 0) saturated |= topScale > kIntMax || !AddToTop(s, v * topScale);
        // Stops growing once past the int range; from there, a nonzero group saturates whatever
        // the exact scale.
        if (topScale <= kIntMax) topScale *= 1000;
    }
    if (saturated) Saturate(s);
    return s;
}

Scientific LargeNumberController::ToScientificCountForFloat(float num) {
    Scientific s;
    // Catches NaN as well as zero and negatives.
    if (!(num > 0)) return s;
    if (std::isinf(num)) {
        // Handled here because fmod of infinity is NaN, which has no int value.
        Saturate(s);
        return s;
    }
    // std::round takes halves away from zero, so 2.5 gives 3, unlike RoundHalfEven.
    double v = std::round(static_cast<double>(num));
    for (int i = 0; i < kTop; ++i) {
        Term(s, i) = static_cast<int>(std::fmod(v, 1000.0));
        v = std::floor(v / 1000.0);
    }
    // A float stays below 10^39, well inside the top term's range.
    Term(s, kTop) = static_cast<int>(v);
    return s;
}

Scientific LargeNumberController::ToScientificCountForInt(long long num) {
    Scientific s;
    // Zero and negative numbers give a zero amount. A long long has at most 19 digits, so seven
    // groups at most.
    if (num > 0) AddWhole(s, 0, static_cast<unsigned long long>(num));
    return s;
}

// 999 plus 1 leaves 0 and carries 1 into the next term. Both arguments may be the same object,
// since a term is read from each before it is written.
Scientific& LargeNumberController::AddBalance(Scientific& lis_a, const Scientific& lis_b) {
    long long carry = 0;
    for (int i = 0; i < kTop; ++i) {
        long long sum = static_cast<long long>(Term(lis_a, i)) + At(lis_b, i) + carry;
        carry = 0;
        if (sum >= 1000) {
            carry = sum / 1000;
            sum -= carry * 1000;
        }
        Term(lis_a, i) = static_cast<int>(sum);
    }
    if (!AddToTop(lis_a, static_cast<long long>(At(lis_b, kTop)) + carry)) Saturate(lis_a);
    return lis_a;
}

Scientific LargeNumberController::Addition(const Scientific& lis_a, const Scientific& lis_b) {
    Scientific copy = lis_a;
    return AddBalance(copy, lis_b);
}

Scientific& LargeNumberController::SubBalance(Scientific& lis_a, const Scientific& lis_b) {
    // Settling this first means the loop works on a difference of zero or more, so the top term
    // needs no borrow.
    if (CompareTheSize(lis_a, lis_b) < 0) {
        lis_a = Scientific{};
        return lis_a;
    }
    int borrow = 0;
    for (int i = 0; i < Scientific::kTerms; ++i) {
        long long d = static_cast<long long>(Term(lis_a, i)) - borrow - At(lis_b, i);
        borrow = 0;
        if (d < 0 && i < kTop) {
            // Rounded up to whole thousands. Taking 1 from one K gives -1 in the ones: the borrow
            // is (1 + 999) / 1000 = 1 and the term becomes 999. The next term then drops from 1 to
            // 0.
            borrow = static_cast<int>((-d + 999) / 1000);
            d += 1000LL * borrow;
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
    // A factor of zero, below zero or NaN empties the amount.
    if (!(multiply > 0)) {
        lis_a = Scientific{};
        return lis_a;
    }
    int top = kTop;
    while (top >= 0 && At(lis_a, top) == 0) --top;
    // A zero amount stays zero, even with an infinite factor. Past this point some term is
    // nonzero, which is what ends the search for low.
    if (top < 0) return lis_a;
    int low = 0;
    while (At(lis_a, low) == 0) ++low;
    // A whole factor small enough that every float product of a normalised term is exact (the
    // game's 6, 30, 76, 150): integer multiplication with carries gives the same value.
    if (multiply <= 16000.0f && multiply == static_cast<float>(static_cast<uint32_t>(multiply)) &&
        Normalised(lis_a)) {
        // The largest product, 999 x 16000 = 15,984,000, is below 2^24, the limit up to which a
        // float holds whole numbers exactly. 500 times 6 is 3000: the term becomes 0 and 3 is
        // carried.
        auto k = static_cast<uint32_t>(multiply);
        uint32_t carry = 0;
        for (int i = low; i < kTop && (i <= top || carry); ++i) {
            uint32_t v = static_cast<uint32_t>(At(lis_a, i)) * k + carry;
            carry = v / 1000;
            Term(lis_a, i) = static_cast<int>(v - carry * 1000);
        }
        // In 64 bits, since the top term alone can already be near the int limit.
        long long topValue = static_cast<long long>(At(lis_a, kTop)) * k + carry;
        if (topValue > kIntMax)
            Saturate(lis_a);
        else
            Term(lis_a, kTop) = static_cast<int>(topValue);
        return lis_a;
    }
    // Sums per term before the carry; what reaches the top unit and beyond is kept apart.
    uint32_t acc[Scientific::kTerms] = {};
    // Counted in top units, as a double, so that sums past the int range can still be compared
    // with it at the end.
    double above = 0;
    // Tracks how far up sums were written, so the first carry pass knows where to stop.
    int reached = low;
    bool fits = std::isfinite(multiply);
    // Only the terms that hold something cost anything.
    for (int i = low; i <= top && fits; ++i) {
        int unit = At(lis_a, i);
        if (unit == 0) continue;
        // Deliberately a float product: a large one keeps about seven significant digits, so
        // switching to double would change results.
        float n = static_cast<float>(unit) * multiply;
        if (!std::isfinite(n)) {
            fits = false;
            break;
        }
        // Rounded to one decimal, halves to even.
        double tenthsTotal = RoundHalfEven(static_cast<double>(n) * 10.0);
        double whole;
        // Below 2^32, so the cast to uint32_t keeps the value.
        if (tenthsTotal < 4.0e9) {
            // The common case: 32-bit arithmetic throughout.
            auto t = static_cast<uint32_t>(tenthsTotal);
            // Five of the unit at index 2 times 1.5 is 7.5, so t is 75, w is 7 and d is 5: 7 goes
            // to term 2 and 500 to term 1.
            uint32_t w = t / 10, d = t - w * 10;
            if (d > 0 && i >= 2) acc[i - 1] += 100 * d;
            int g = i;
            for (; w > 0 && g < kTop; ++g) {
                uint32_t q = w / 1000;
                acc[g] += w - q * 1000;
                w = q;
            }
            reached = std::max(reached, g);
            // What remains once g reaches kTop is in top units. For the top term itself the loop
            // does not run and the whole product lands here.
            whole = static_cast<double>(w);
        } else if (tenthsTotal < 1.8e19) {
            auto t = static_cast<uint64_t>(tenthsTotal);
            // A tenth of a term is a hundred of the term below, except that a tenth of a K is not
            // carried into the ones.
            if (t % 10 > 0 && i >= 2) acc[i - 1] += static_cast<uint32_t>(100 * (t % 10));
            uint64_t w = t / 10;
            int g = i;
            for (; w > 0 && g < kTop; ++g) {
                acc[g] += static_cast<uint32_t>(w % 1000);
                w /= 1000;
            }
            reached = std::max(reached, g);
            whole = static_cast<double>(w);
        } else {
            // Past 2^64 a float has no fraction; its groups come from the double.
            whole = std::floor(static_cast<double>(n));
            int g = i;
            for (; whole > 0 && g < kTop; ++g) {
                acc[g] += static_cast<uint32_t>(std::fmod(whole, 1000.0));
                whole = std::floor(whole / 1000.0);
            }
            reached = std::max(reached, g);
        }
        above += whole;
    }
    if (fits) {
        uint32_t carry = 0;
        int end = std::min(reached, kTop - 1);
        // Starts one below low because a tenth may have been put there. No sum lies lower.
        for (int i = std::max(low - 1, 0); i <= end; ++i) {
            uint32_t v = acc[i] + carry;
            carry = v / 1000;
            acc[i] = v - carry * 1000;
        }
        // Nothing was added to these terms, so just the carry moves up, and the loop ends as soon
        // as it is used up.
        for (int i = end + 1; i < kTop && carry; ++i) {
            uint32_t v = acc[i] + carry;
            carry = v / 1000;
            acc[i] = v - carry * 1000;
        }
        // Nonzero here only if the carry travelled all the way to the top term.
        above += carry;
        fits = above <= kIntMax;
    }
    if (!fits) {
        Saturate(lis_a);
        return lis_a;
    }
    // Written back only now: the loop above reads the old terms of lis_a, and an amount that does
    // not fit is saturated instead.
    for (int i = 0; i < kTop; ++i) Term(lis_a, i) = static_cast<int>(acc[i]);
    Term(lis_a, kTop) = static_cast<int>(above);
    return lis_a;
}

Scientific LargeNumberController::Multiplication(const Scientific& lis_a, float multiply) {
    Scientific copy = lis_a;
    return MultiplyBalance(copy, multiply);
}

int LargeNumberController::CompareTheSize(const Scientific& a, const Scientific& b) {
    // The highest differing term decides. This holds only while lower terms are below 1000: 1000
    // in the ones would rank under a single K.
    for (int i = kTop; i >= 0; --i) {
        int x = At(a, i), y = At(b, i);
        if (x != y) return x > y ? 1 : -1;
    }
    return 0;
}

int LargeNumberController::CompareTheSize(const Scientific& a, int b) {
    // A negative b counts as zero.
    return CompareTheSize(a, ToScientificCountForInt(b));
}

std::string LargeNumberController::ToText(const Scientific& value) {
    int top = kTop;
    while (top >= 0 && At(value, top) <= 0) --top;
    if (top < 0) return "0";
    char buf[24];
    char* p = std::to_chars(buf, buf + 12, At(value, top)).ptr;
    // Only the term just below the top supplies decimals; smaller ones are not shown. The
    // remainder keeps it to three digits.
    int lower = top > 0 ? At(value, top - 1) % 1000 : 0;
    if (lower > 0) {
        // Fixed at three digits so that leading zeros survive: 1 K and 50 is "1.05K", not "1.5K".
        // With 12 and 345 the length limit leaves "12.34"; with four digits in front there is no
        // room for decimals.
        const char digits[3] = {static_cast<char>('0' + lower / 100),
                                static_cast<char>('0' + lower / 10 % 10),
                                static_cast<char>('0' + lower % 10)};
        // Cut, never rounded: the whole text stays under six characters.
        int count = 3;
        auto whole = static_cast<int>(p - buf);
        while (count > 0 && whole + 1 + count >= 6) --count;
        while (count > 1 && digits[count - 1] == '0') --count;
        if (count > 0) {
            *p++ = '.';
            for (int i = 0; i < count; ++i) *p++ = digits[i];
        }
    }
    // Adds the first character of the symbol; plain ones get none.
    if (top > 0) *p++ = *UnitSymbolOf(top);
    return std::string(buf, p);
}

std::string LargeNumberController::ToText(int value) {
    return ToText(ToScientificCountForInt(value));
}

std::string LargeNumberController::ToText(std::string_view value) {
    return ToText(ToScientificCountForTemp(value));
}

void LargeNumberController::SetLargeNumberText(engine::Text* objText, const Scientific& value,
                                               std::string_view preFix) {
    if (!objText) return;
    std::string text = ToText(value);
    // preFix is a format that receives the number's text, not merely text put in front.
    objText->text = preFix.empty() ? text : SKUtils::Format(preFix, text);
}

void LargeNumberController::SetLargeNumberText(engine::Text* objText, int value, std::string_view preFix) {
    SetLargeNumberText(objText, ToScientificCountForInt(value), preFix);
}

void LargeNumberController::SetLargeNumberText(engine::Text* objText, std::string_view value,
                                               std::string_view preFix) {
    SetLargeNumberText(objText, ToScientificCountForTemp(value), preFix);
}

void LargeNumberController::PlayerPrefsSet(const Scientific& lis_a, const std::string& key) {
    // The flush is left to the caller; CurrencyLargeNumber calls GamePlayerPrefs::Save right
    // after.
    GamePlayerPrefs::SetString(key, lis_a.ToRecord());
}

bool LargeNumberController::Usable(Scientific& value, std::string& why) {
    // Negatives are refused before Carry, which relies on terms of zero or more. Terms over 999
    // are accepted and carried, so value may come back changed.
    for (const ScientificCount& c : value.scientificCounts)
        if (c.UnitNumber < 0) {
            why = "a negative term";
            return false;
        }
    Carry(value);
    return true;
}

Scientific LargeNumberController::PlayerPrefsGet(const std::string& key) {
    if (!GamePlayerPrefs::HasKey(key)) {
        engine::Log::Info("创建大数：" + key);
        // Nothing is written for a missing key; the record appears with the first PlayerPrefsSet.
        return Create();
    }
    std::string text = GamePlayerPrefs::GetString(key);
    engine::Log::Info("获得大数：" + key + " = " + text);
    return FromStored(key, text);
}

// The argument is the preference key, not the amount's text.
Scientific LargeNumberController::ToScientificCountForCache(const std::string& value) {
    return FromStored(value, GamePlayerPrefs::GetString(value));
}

Scientific LargeNumberController::FromStored(const std::string& key, std::string_view text) {
    // An empty record is a value never written: zero, nothing to report.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return Create();
    std::string why;
    // Usable runs only on a record that parsed, and either step can fill in the reason. On failure
    // the reason is reported and zero returned.
    if (auto record = Scientific::FromRecord(text, why); record && Usable(*record, why)) return *record;
    engine::PlayerPrefs::ReportUnreadable(key, why);
    return Create();
}

int LargeNumberController::GetUnitNumber(double num) {
    double l = std::log10(num);
    // Zero gives minus infinity and a negative number NaN, neither of which can be cast to int. 38
    // means no unit; not being a multiple of three, it cannot be mistaken for a real power.
    if (!std::isfinite(l) || std::fabs(l) > 1e9) return 38;
    int p = static_cast<int>(l);
    for (int i = 0; i < Scientific::kTerms; ++i)
        if (3 * i <= p && p < 3 * i + 3) return 3 * i;
    return 38;
}

std::string LargeNumberController::GetUnitSymbol(double num) {
    int power = GetUnitNumber(num);
    return power == 38 ? "∞" : UnitSymbolOf(power / 3);
}

void LargeNumberController::AnalysisPowerForInt(double num, double& newNum, int& power) {
    // The unit comes from the magnitude and the sign stays in newNum: -45000 gives -45 and 3.
    power = GetUnitNumber(std::fabs(num));
    newNum = num / std::pow(10.0, power);
}

// Reads a number, a caret and a unit symbol: "1.5^K" gives 1500. Text that does not fit is logged
// and gives 0, which a valid zero gives too.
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
    // The largest unit has no successor, so it gives -1 like an unknown symbol.
    if (it == Dic_UnitValueSort().end() || it->second >= kTop) return -1;
    return it->second + 1;
}

std::string LargeNumberController::GetNewUnitSortSymbol(std::string_view symbol) {
    int next = GetNewUnitSortNumber(symbol);
    // The negative case is caught first, because -1 is no index for UnitSymbolOf.
    return next < 0 ? "" : UnitSymbolOf(next);
}

}  // namespace grove

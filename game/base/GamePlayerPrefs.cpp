/*
 * Reads and writes typed values in the saved preferences, adding defaults, range repair and time
 * keeping to the engine's store. Long and double values are kept as text and parsed strictly on
 * the way back. Timers need no ticking: a countdown stores the moment it ends and an action timer
 * the moment it began, and both are compared with the current time when read. They share one
 * format and one checked reader, so a key must be used for one kind only.
 */
#include "game/base/GamePlayerPrefs.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/base/SKUtilsStore.h"

namespace grove {
namespace {

// The result is a view into the caller's text and is valid only as long as that text.
std::string_view Trim(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Accepts a number only if it fills the whole text apart from blanks and a leading plus, which
// from_chars itself would refuse. " +12 " gives 12 and "12x" fails. On failure out is left
// untouched.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

}  // namespace

bool GamePlayerPrefs::TryParseDouble(std::string_view text, double& out) {
    return ParseWhole(text, out);
}
bool GamePlayerPrefs::TryParseLong(std::string_view text, int64_t& out) {
    return ParseWhole(text, out);
}

bool GamePlayerPrefs::HasKey(std::string_view action) {
    return engine::PlayerPrefs::HasKey(action);
}
void GamePlayerPrefs::DeleteKey(std::string_view key) {
    engine::PlayerPrefs::DeleteKey(key);
}
void GamePlayerPrefs::DeleteAll() {
    engine::PlayerPrefs::DeleteAll();
}
void GamePlayerPrefs::Save() {
    engine::PlayerPrefs::Save();
}
void GamePlayerPrefs::SaveNow() {
    engine::PlayerPrefs::SaveNow();
}

int GamePlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    int value = defaultValue;
    if (engine::PlayerPrefs::GetIntIfSet(key, defaultValue, value)) return value;
    // Reading a missing key stores the default, so HasKey is true from then on and a default
    // changed later does not reach this save.
    SetInt(key, defaultValue);
    return defaultValue;
}

// Returns a value within min..max and repairs the store if needed; min must not exceed max. With
// 1..10 and a stored 50, backups of 0 and 7 give 7, the first one in range, and without a usable
// backup 50 is clamped to 10.
int GamePlayerPrefs::GetIntInRange(std::string_view key, int defaultValue, int min, int max) {
    int value = GetInt(key, defaultValue);
    if (value >= min && value <= max) return value;
    // Called before SetInt below replaces the bad value.
    engine::PlayerPrefs::KeepOriginal();
    std::string range = std::to_string(min) + ".." + std::to_string(max);
    for (const engine::PrefValue& old : engine::PlayerPrefs::BackupValues(key)) {
        if (old.kind != engine::PrefKind::Int || old.i < min || old.i > max) continue;
        engine::Log::Warning("Saved game: \"" + std::string(key) + "\" holds " + std::to_string(value) +
                             ", outside " + range + "; the backup's " + std::to_string(old.i) + " is used");
        // The narrowing loses nothing, as the value has just been found to lie between two ints.
        SetInt(key, static_cast<int>(old.i));
        return static_cast<int>(old.i);
    }
    int clamped = std::clamp(value, min, max);
    engine::Log::Warning("Saved game: \"" + std::string(key) + "\" holds " + std::to_string(value) +
                         ", outside " + range + "; it reads as " + std::to_string(clamped));
    SetInt(key, clamped);
    return clamped;
}

void GamePlayerPrefs::SetInt(std::string_view key, int val) {
    engine::PlayerPrefs::SetInt(key, val);
}

// A missing key gets the default stored as text. Text that cannot be parsed is reported and the
// default returned, without this method overwriting what is stored.
int64_t GamePlayerPrefs::GetLong(std::string_view key, int64_t defaultValue) {
    std::string text = GetString(key, std::to_string(defaultValue));
    int64_t value = 0;
    if (TryParseLong(text, value)) return value;
    engine::PlayerPrefs::ReportUnreadable(key, "\"" + text + "\" is no whole number");
    return defaultValue;
}

std::string GamePlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    if (!HasKey(key)) {
        SetString(key, defaultValue);
        return std::string(defaultValue);
    }
    return engine::PlayerPrefs::GetString(key, defaultValue);
}

void GamePlayerPrefs::SetString(std::string_view key, std::string_view val) {
    engine::PlayerPrefs::SetString(key, val);
}

// As with GetString, reading a missing key also stores the default.
float GamePlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    if (!HasKey(key)) {
        SetFloat(key, defaultValue);
        return defaultValue;
    }
    return engine::PlayerPrefs::GetFloat(key, defaultValue);
}

void GamePlayerPrefs::SetFloat(std::string_view key, float val) {
    engine::PlayerPrefs::SetFloat(key, val);
}

bool GamePlayerPrefs::GetBool(std::string_view key) {
    // Only 1 counts as true, so another stored number such as 2 reads as false.
    return GetInt(key, 0) == 1;
}
bool GamePlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}
void GamePlayerPrefs::SetBool(std::string_view key, bool defaultValue) {
    SetInt(key, defaultValue ? 1 : 0);
}

void GamePlayerPrefs::SetDouble(std::string_view key, double value) {
    SetString(key, DoubleToString(value));
}

double GamePlayerPrefs::GetDouble(std::string_view key, double defaultValue) {
    // Unlike GetLong, this reads the store directly, so a missing key yields the default without
    // being written.
    std::string text = engine::PlayerPrefs::GetString(key, DoubleToString(defaultValue));
    // Blank text counts as 0, not as the default, and is not reported.
    if (Trim(text).empty()) return 0;
    double value = 0;
    if (TryParseDouble(text, value)) return value;
    engine::PlayerPrefs::ReportUnreadable(key, "\"" + text + "\" is no number");
    return defaultValue;
}

// to_chars without a precision writes the shortest text that parses back to the same double,
// independent of the locale. At most 24 characters are needed, so the buffer suffices.
std::string GamePlayerPrefs::DoubleToString(double target) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, target);
    return std::string(buf, ec == std::errc() ? end : buf);
}

double GamePlayerPrefs::StringToDouble(std::string_view target) {
    double value = 0;
    return TryParseDouble(target, value) ? value : 0;
}

// Rounds to digit decimals, with ties going to the even neighbour under the default rounding mode:
// 2.5 becomes 2, 3.5 becomes 4, and 0.125 with two digits becomes 0.12.
double GamePlayerPrefs::RoundHalfEven(double value, int digit) {
    digit = std::clamp(digit, 0, 15);
    if (!std::isfinite(value)) return value;
    double scale = std::pow(10.0, digit);
    double scaled = value * scale;
    // Past 2^52 a double has no fraction left to round.
    if (std::fabs(scaled) >= 4503599627370496.0) return value;
    return std::nearbyint(scaled) / scale;
}

void GamePlayerPrefs::SetCountdown(std::string_view action, double time) {
    SetString(action, DoubleToString(SKUtils::CurrentTime() + time));
}

// Rounding comes before the test against zero, so with digit 0 a remainder of 2.4 reads as 2 and
// one of 0.4 already as finished. Missing, unreadable and expired countdowns all give 0.
double GamePlayerPrefs::GetCountdownTime(std::string_view action, int digit) {
    double end = 0;
    if (!GetStoredTime(action, end)) return 0;
    double remaining = RoundHalfEven(end - SKUtils::CurrentTime(), digit);
    return remaining > 0 ? remaining : 0;
}

bool GamePlayerPrefs::IsCountdown(std::string_view action, int digit) {
    return HasKey(action) && GetCountdownTime(action, digit) > 0;
}

// Extends what is left, or starts from now if nothing is. With 30 seconds left at time 1000,
// adding 20 stores 1050. The remainder is rounded to whole seconds first, so fractions are not
// carried over.
void GamePlayerPrefs::AddCountdown(std::string_view action, double time) {
    SetString(action, DoubleToString(GetCountdownTime(action, 0) + time + SKUtils::CurrentTime()));
}

// A positive offset puts the stamp in the future: with 10, GetActionTimer starts near -10 and
// rises through 0.
void GamePlayerPrefs::SetActionTimer(std::string_view action, double offset) {
    SetString(action, DoubleToString(SKUtils::CurrentTime() + offset));
}

// Reads a time without ever storing a default. A missing or blank entry is simply absent, while
// malformed or implausible text is also reported; out is written only on success.
bool GamePlayerPrefs::GetStoredTime(std::string_view key, double& out) {
    if (!HasKey(key)) return false;
    std::string text = engine::PlayerPrefs::GetString(key, "");
    double value = 0;
    if (Trim(text).empty()) return false;
    if (!TryParseDouble(text, value)) {
        engine::PlayerPrefs::ReportUnreadable(key, "\"" + text + "\" is no time");
        return false;
    }
    // A stamp or a countdown's end lies between the clock's first year and its last.
    constexpr double kLast = (engine::Clock::kLastYear - engine::Clock::kFirstYear + 1) * 366.0 * 86400.0;
    // The test is written as a negated range so that NaN, which the parser accepts and which fails
    // every comparison, is rejected too. Counting each year as 366 days and allowing one day below
    // zero keeps the bounds generous.
    if (!(value >= -86400.0 && value <= kLast)) {
        engine::PlayerPrefs::ReportUnreadable(
            key, "the time " + text + " lies outside the years the clock covers");
        return false;
    }
    out = value;
    return true;
}

// Seconds since the stamp, not clamped at zero. A stamp of 100 read at 112.34 with one digit gives
// 12.3. A missing stamp also gives 0, so use HasKey to tell it from one just set.
double GamePlayerPrefs::GetActionTimer(std::string_view action, int digit) {
    double stamp = 0;
    if (!GetStoredTime(action, stamp)) return 0;
    return RoundHalfEven(SKUtils::CurrentTime() - stamp, digit);
}

void GamePlayerPrefs::DeleteActionTimer(std::string_view action) {
    DeleteKey(action);
}

}  // namespace grove

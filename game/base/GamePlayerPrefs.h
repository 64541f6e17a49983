#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace grove {

// Typed access to the preference store for the game: getters write a missing key's default
// back, doubles and longs are kept as text, bools as 1/0, and countdowns and action timers as
// absolute times of SKUtils::CurrentTime().
class GamePlayerPrefs {
  public:
    static bool HasKey(std::string_view action);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Every write is committed at once; Save makes the writes durable against power loss soon
    // (batched, off the frame thread), SaveNow at once (still off the frame thread).
    static void Save();
    static void SaveNow();

    static int GetInt(std::string_view key, int defaultValue = 0);
    // GetInt of a number with a valid range: a stored value outside it is logged and replaced by
    // the newest backup's value of the key that lies inside, else by the nearest end of the range
    // (a copy of the store as it was is kept first).
    static int GetIntInRange(std::string_view key, int defaultValue, int min, int max);
    static void SetInt(std::string_view key, int val);
    static int64_t GetLong(std::string_view key, int64_t defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view val);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetFloat(std::string_view key, float val);
    static bool GetBool(std::string_view key);
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool defaultValue);

    static void SetDouble(std::string_view key, double value);
    // Does not create the key. Empty text reads as 0; text that is no number counts as absent.
    static double GetDouble(std::string_view key, double defaultValue = 0);
    // The shortest text that reads back to the same double, with "." as the point.
    static std::string DoubleToString(double target);
    // 0 for empty text and for text that is no number.
    static double StringToDouble(std::string_view target);

    // Remaining seconds of a countdown, never below 0.
    static void SetCountdown(std::string_view action, double time);
    static double GetCountdownTime(std::string_view action, int digit);
    static bool IsCountdown(std::string_view action, int digit);
    static void AddCountdown(std::string_view action, double time);

    // Seconds since a stamp (negative while a positive offset lies ahead); 0 when the stamp is
    // missing or unreadable.
    static void SetActionTimer(std::string_view action, double offset = 0);
    static double GetActionTimer(std::string_view action, int digit);
    static void DeleteActionTimer(std::string_view action);

    // The time stored under `key` (seconds of SKUtils::CurrentTime); false when it is missing, is
    // no number or lies outside the years the clock covers (logged).
    static bool GetStoredTime(std::string_view key, double& out);

    // `value` rounded to `digit` decimals, halves to even.
    static double RoundHalfEven(double value, int digit);
    // Reads a whole text as a double ("." as the point, surrounding blanks allowed).
    static bool TryParseDouble(std::string_view text, double& out);
    static bool TryParseLong(std::string_view text, int64_t& out);
};

}  // namespace grove

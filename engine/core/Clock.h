#pragma once
#include <chrono>
#include <cstdint>
#include <string>

namespace engine {

// The local wall clock. Real by default; headless runs and tests set it and advance it by hand so
// that dates are deterministic.
class Clock {
  public:
    using time_point = std::chrono::system_clock::time_point;

    static time_point Now();
    // Switches to a virtual clock that stands at `t` until advanced.
    static void Set(time_point t);
    static void Advance(std::chrono::duration<double> d);
    static void UseReal();
    static bool IsVirtual();

    // Broken-down local time of a moment.
    struct LocalTime {
        int year, month, day, hour, minute, second;
        int weekday;  // 0 = Sunday
        int yearDay;  // 0-based
    };
    static LocalTime ToLocal(time_point t);
    // The moment of a local date and time (normalises out-of-range fields the way mktime does).
    static time_point FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // Local time as "yyyy-MM-dd HH:mm:ss".
    static std::string Format(time_point t);
    // The years a date may name: the clock's ticks cover them without overflow, with room left.
    static constexpr int kFirstYear = 1970;
    static constexpr int kLastYear = 2200;
    // Reads "yyyy-MM-dd HH:mm:ss" (or "yyyy-MM-dd"); false when the text is not such a date or
    // its year lies outside kFirstYear..kLastYear.
    static bool Parse(const std::string& text, time_point& out);

    // Seconds since 1970-01-01 00:00 on the local clock (the local offset added to Unix time).
    static double LocalEpochSeconds(time_point t);
};

}  // namespace engine

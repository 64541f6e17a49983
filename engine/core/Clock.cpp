/*
 * Supplies wall-clock time from the system clock or from a hand-set virtual moment, and converts
 * moments to and from local calendar fields and text. Both modes share one static state: Set
 * switches to virtual, UseReal switches back, and Now chooses by the flag. The conversions use the
 * C library's local time zone, so their results depend on it.
 */
#include "engine/core/Clock.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {

struct ClockState {
    bool isVirtual = false;
    Clock::time_point virtualNow{};
};

ClockState& State() {
    static ClockState state;
    return state;
}

}  // namespace

Clock::time_point Clock::Now() {
    ClockState& s = State();
    return s.isVirtual ? s.virtualNow : std::chrono::system_clock::now();
}

void Clock::Set(time_point t) {
    State().isVirtual = true;
    State().virtualNow = t;
}

void Clock::Advance(std::chrono::duration<double> d) {
    ClockState& s = State();
    // Has an effect only on the virtual clock, so Set must come first.
    if (!s.isVirtual) return;
    // The cast drops whatever is smaller than one tick of the system clock.
    s.virtualNow += std::chrono::duration_cast<std::chrono::system_clock::duration>(d);
}

void Clock::UseReal() {
    State().isVirtual = false;
}
bool Clock::IsVirtual() {
    return State().isVirtual;
}

Clock::LocalTime Clock::ToLocal(time_point t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    // tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                     tm.tm_min,         tm.tm_sec,     tm.tm_wday, tm.tm_yday};
}

Clock::time_point Clock::FromLocal(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // -1 leaves it to mktime to decide whether daylight saving applies at that date.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

std::string Clock::Format(time_point t) {
    LocalTime l = ToLocal(t);
    char buf[80];  // room for any int in each field
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", l.year, l.month, l.day, l.hour, l.minute,
                  l.second);
    return buf;
}

bool Clock::Parse(const std::string& text, time_point& out) {
    int y, mo, d, h = 0, mi = 0, s = 0;
    char tail = 0;
    // A bare date gives 3 and leaves the time at midnight. A time without seconds gives 5 and is
    // refused, as is a character after the seconds, which %c picks up to give 7.
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail);
    if (n != 3 && n != 6) return false;
    if (y < kFirstYear || y > kLastYear || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 ||
        mi < 0 || mi > 59 || s < 0 || s > 60)
        return false;
    out = FromLocal(y, mo, d, h, mi, s);
    return true;
}

double Clock::LocalEpochSeconds(time_point t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    double unix = std::chrono::duration<double>(t.time_since_epoch()).count();
    // At two hours ahead of UTC this adds 7200, so local midnight falls on a multiple of 86400.
    return unix + static_cast<double>(tm.tm_gmtoff);
}

}  // namespace engine

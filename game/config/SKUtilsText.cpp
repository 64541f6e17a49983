/*
 * Turns keys, numbers and times into display strings and puts them on text widgets. Key texts come
 * from StringTemplate; TempText and TextFromTemp fall back to the key itself. The setters that
 * take an object fetch its Text component, and those that take a widget skip null. Variants are
 * picked before line breaks are made. Both countdown forms share ToSpan and switch units at the
 * same points.
 */
#include "game/config/SKUtilsText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/config/StringTemplate.h"

namespace grove::SKUtils {
namespace {

// A span of seconds as days, hours 0-23, minutes 0-59 and seconds 0-59, rounded to milliseconds.
struct Span {
    long long days, hours, minutes, seconds;
    double totalMinutes;
};

Span ToSpan(double time) {
    // Beyond a million days the text is meaningless anyway; the clamp keeps the maths finite.
    long long ms = std::llround(std::min(time, 8.64e10) * 1000.0);
    long long totalSeconds = ms / 1000;
    return {totalSeconds / 86400, totalSeconds / 3600 % 24, totalSeconds / 60 % 60, totalSeconds % 60,
            static_cast<double>(ms) / 60000.0};
}

std::string TwoDigits(long long value) {
    return fmt::format("{:02}", value);
}

}  // namespace

std::string RandomString(std::string_view str, bool random) {
    if (!random) return std::string(str);
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t at = str.find("|||", start);
        pieces.push_back(
            str.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 3;
    }
    // Splitting yields at least one piece, even for an empty text, so there is always something to
    // draw; the index relies on Range leaving out its upper bound.
    return std::string(
        pieces[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pieces.size())))]);
}

std::string WithLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            // Skips the 'n' as well; a backslash at the very end has no partner and is copied as
            // it is.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string TempText(std::string_view key) {
    auto record = StringTemplate::Tem(key);
    return record ? record->text : std::string(key);
}

std::string TextFromTemp(std::string_view key, bool random) {
    auto record = StringTemplate::Tem(key);
    if (!record) return std::string(key);
    return WithLineBreaks(RandomString(record->text, random));
}

void SetText(const engine::GameObject* obj, std::string_view value, bool random) {
    if (obj) SetText(obj->GetComponent<engine::Text>(), value, random);
}

void SetText(engine::Text* objText, std::string_view value, bool random) {
    if (objText) objText->text = WithLineBreaks(RandomString(value, random));
}

void SetTextFromTemp(const engine::GameObject* obj, std::string_view key, bool random) {
    auto record = StringTemplate::Tem(key);
    // Without a record the widget keeps its old text, unlike the overload below, which shows the
    // key.
    if (!obj || !record) return;
    SetText(obj->GetComponent<engine::Text>(), record->text, random);
}

void SetTextFromTemp(engine::Text* objText, std::string_view key, bool random) {
    if (objText) objText->text = TextFromTemp(key, random);
}

std::string TimeText(std::string_view preFix, double time) {
    std::string inner;
    // Written as a negation so that NaN also lands here, besides zero and negative times.
    if (!(time > 0)) {
        inner = Format(TempText("@time_h_m"), "00", "00");
    } else {
        Span s = ToSpan(time);
        // Largest unit first. 59.9996 s has been rounded to 60000 ms, so it reads as 1 minute 0
        // seconds and not as 60 seconds.
        if (s.days >= 1)
            inner = Format(TempText("@time_d_h"), s.days, s.hours);
        else if (s.totalMinutes >= 60)
            inner = Format(TempText("@time_h_m"), s.hours, s.minutes);
        else if (s.totalMinutes < 1)
            inner = Format(TempText("@time_s"), s.seconds);
        else
            inner = Format(TempText("@time_m_s"), s.minutes, s.seconds);
    }
    return Format(preFix, inner);
}

std::string TimeText(double time) {
    if (!(time > 0)) return "00:00";
    Span s = ToSpan(time);
    if (s.days >= 1) return TwoDigits(s.days) + ":" + TwoDigits(s.hours);
    if (s.totalMinutes >= 60) return TwoDigits(s.hours) + ":" + TwoDigits(s.minutes);
    if (s.totalMinutes < 1) return "00:" + TwoDigits(s.seconds);
    return TwoDigits(s.minutes) + ":" + TwoDigits(s.seconds);
}

std::string NumberText(float number, std::string_view preFix) {
    std::string text;
    // Thresholds go from large to small: 2500000 misses the first and becomes "2.5M". Negative
    // numbers of any size reach the last branch and get no suffix.
    if (number >= 1e9f)
        text = fmt::format("{:.1f}B", number / 1e9f);
    else if (number >= 1e6f)
        text = fmt::format("{:.1f}M", number / 1e6f);
    else if (number >= 1000.0f)
        text = fmt::format("{:.1f}K", number / 1000.0f);
    else
        text = fmt::format("{}", number);
    return preFix.empty() ? text : Format(preFix, text);
}

void SetTimeText(engine::Text* text, std::string_view preFix, double time) {
    if (text) text->text = TimeText(preFix, time);
}

void SetTimeText(engine::Text* text, double time) {
    if (text) text->text = TimeText(time);
}

void SetNumberText(engine::Text* text, float number, std::string_view preFix) {
    if (text) text->text = NumberText(number, preFix);
}

}  // namespace grove::SKUtils

#pragma once
#include <fmt/args.h>
#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}  // namespace engine

// The toolbox's texts: string-table texts with "|||" variants, countdown and number texts.
namespace grove::SKUtils {

// `str` itself, or (when `random`) one of its "|||" variants drawn uniformly.
std::string RandomString(std::string_view str, bool random);
// Every backslash-n pair becomes a line break.
std::string WithLineBreaks(std::string_view text);
// The text-table text of `key`, or `key` itself when there is no such record.
std::string TempText(std::string_view key);

// A "{0} {1}" format filled with the arguments; a format that does not fit is shown verbatim.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    try {
        fmt::dynamic_format_arg_store<fmt::format_context> store;
        (store.push_back(args), ...);
        return fmt::vformat(format, store);
    } catch (const fmt::format_error&) {
        return std::string(format);
    }
}

// What SetTextFromTemp shows: the record's text (a variant when `random`, line breaks made), or
// the key itself when there is no record.
std::string TextFromTemp(std::string_view key, bool random);
// What SetTextTempFormat shows: the record's text with line breaks, formatted; the key itself
// when there is no record.
template <class... Args>
std::string TextTempFormat(std::string_view key, const Args&... args) {
    return Format(WithLineBreaks(TempText(key)), args...);
}

// The same texts put on a text widget. The object forms do nothing for an object without one.
void SetText(const engine::GameObject* obj, std::string_view value, bool random);
void SetText(engine::Text* objText, std::string_view value, bool random);
// Nothing unless the key has a record and the object a text widget.
void SetTextFromTemp(const engine::GameObject* obj, std::string_view key, bool random);
// Shows the key itself when it has no record.
void SetTextFromTemp(engine::Text* objText, std::string_view key, bool random);
template <class... Args>
void SetTextTempFormat(engine::Text* objText, std::string_view key, const Args&... format) {
    if (objText) objText->text = TextTempFormat(key, format...);
}

// The countdown text with the table's formats: "@time_d_h", "@time_h_m", "@time_s" or "@time_m_s",
// put into `preFix` as {0}.
std::string TimeText(std::string_view preFix, double time);
// The fixed two-field countdown text: "dd:hh", "hh:mm", "00:ss" or "mm:ss".
std::string TimeText(double time);
// 1.2K / 3.4M / 5.6B for large numbers; a non-empty `preFix` gets the result as {0}.
std::string NumberText(float number, std::string_view preFix);
void SetTimeText(engine::Text* text, std::string_view preFix, double time);
void SetTimeText(engine::Text* text, double time);
void SetNumberText(engine::Text* text, float number, std::string_view preFix);

}  // namespace grove::SKUtils

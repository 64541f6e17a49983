#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/CsvTemplate.h"

namespace grove {

struct StringTemplate;

// Carried for completeness; nothing reads it.
struct MessageTemplate : CsvTemplate<MessageTemplate> {
    static constexpr std::string_view kName = "MessageTemplate";
    static constexpr size_t kColumns = 2;

    std::vector<std::shared_ptr<StringTemplate>>
        textList;                          // split on ","; a key without a record gives an empty entry
    std::shared_ptr<StringTemplate> text;  // the first entry of textList, if any

    void Read(const TableRow& row);
};

}  // namespace grove

/*
 * Holds the list readers and the log message of TableRow that need no template parameter.
 */
#include "game/config/TableRow.h"

namespace grove {

std::vector<std::string> TableRow::TextList(size_t i) const {
    std::vector<std::string> texts;
    for (std::string_view piece : TableCell::Split(Cell(i), "|||"))
        if (!piece.empty()) texts.emplace_back(piece);
    return texts;
}

// "5|||x|||7" gives 5 and 7 with one message, so positions in the result can differ from those in
// the cell.
std::vector<int> TableRow::IntList(size_t i) const {
    std::vector<int> values;
    for (std::string_view piece : TableCell::Split(Cell(i), "|||")) {
        if (auto value = TableCell::PlainInt(piece))
            values.push_back(*value);
        else
            engine::Log::Error("angle参数类型输入错误");
    }
    return values;
}

// Ref and RefList call this after a failed lookup; it only logs, and the caller decides what to
// return.
void TableRow::MissingKey(std::string_view field, std::string_view tail, std::string_view key) const {
    std::string line(table_);
    line += " 表的 ";
    line += field;
    line += tail;
    line += key;
    line += "Key";
    engine::Log::Error(line);
}

}  // namespace grove

#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "game/base/EnumInfo.h"
#include "game/config/TableCell.h"

namespace grove {

// One row of a table being parsed: its cells, read by field kind. References are resolved through
// the referenced table, which parses itself on first use.
class TableRow {
  public:
    TableRow(std::string_view table, std::vector<std::string_view> cells)
        : table_(table), cells_(std::move(cells)) {}

    size_t size() const { return cells_.size(); }
    std::string_view Cell(size_t i) const { return i < cells_.size() ? cells_[i] : std::string_view{}; }

    std::string Text(size_t i) const { return std::string(Cell(i)); }
    int Int(size_t i) const { return TableCell::Int(Cell(i)); }
    float Float(size_t i) const { return TableCell::Float(Cell(i)); }
    double Double(size_t i) const { return TableCell::Double(Cell(i)); }
    bool Bool(size_t i) const { return TableCell::Bool(Cell(i)); }
    template <NamedEnum E>
    E Enum(size_t i) const {
        return EnumFromCell<E>(Cell(i));
    }

    // Empty cell: no record and no message. A key without a record is logged.
    template <class R>
    std::shared_ptr<R> Ref(size_t i, std::string_view field) const {
        std::string_view cell = Cell(i);
        if (cell.empty()) return nullptr;
        auto record = R::Tem(std::string(cell));
        if (!record) MissingKey(field, "列找不到对应", cell);
        return record;
    }

    // Pieces between "|||"; empty pieces skipped, missing keys logged and left out.
    template <class R>
    std::vector<std::shared_ptr<R>> RefList(size_t i, std::string_view field) const {
        std::vector<std::shared_ptr<R>> records;
        for (std::string_view piece : TableCell::Split(Cell(i), "|||")) {
            if (piece.empty()) continue;
            if (auto record = R::Tem(std::string(piece)))
                records.push_back(std::move(record));
            else
                MissingKey(field, " 列找不到对应", piece);
        }
        return records;
    }

    // Pieces between "|||"; empty pieces skipped.
    std::vector<std::string> TextList(size_t i) const;
    // Pieces between "|||" read as ints; a piece that is no int (an empty cell is one empty piece)
    // is logged and left out.
    std::vector<int> IntList(size_t i) const;

    // Pieces between ","; each non-empty piece looked up, a missing key giving an empty entry.
    template <class R>
    std::vector<std::shared_ptr<R>> KeyList(size_t i) const {
        std::vector<std::shared_ptr<R>> records;
        for (std::string_view piece : TableCell::Split(Cell(i), ","))
            if (!piece.empty()) records.push_back(R::Tem(std::string(piece)));
        return records;
    }

  private:
    void MissingKey(std::string_view field, std::string_view tail, std::string_view key) const;

    std::string_view table_;
    std::vector<std::string_view> cells_;
};

}  // namespace grove

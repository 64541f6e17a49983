/*
 * Pins down how the text of a table cell becomes a number, a boolean, an enumeration value or a
 * list of pieces. The conversions need no table and no fixture: text goes in and a value comes
 * out. A cell that cannot be read gives 0, false or None instead of an error, and only PlainInt
 * tells a bad cell from a real zero. The integer and float readers accept looser writing than the
 * double reader.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/config/TableCell.h"
#include "game/config/TableEnums.h"

namespace grove {
namespace {

struct IntCase {
    const char* cell;
    int value;
};

class TableCellIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(TableCellIntTest, ReadsThePermissiveStyle) {
    EXPECT_EQ(TableCell::Int(GetParam().cell), GetParam().value);
}

// The value has to be whole once the exponent is applied: "1.5e1" is 15, while "12e-1" is 1.2 and
// gives 0. Values out of range give 0 and are not clamped, so 2147483648 is 0 although one less
// still reads. A minus may stand before or after the number, or be written as parentheses, but not
// twice.
INSTANTIATE_TEST_SUITE_P(Cells, TableCellIntTest,
                         ::testing::Values(IntCase{" 1,200 ", 1200}, IntCase{"1.5", 0}, IntCase{"abc", 0},
                                           IntCase{"", 0}, IntCase{"1.0", 1}, IntCase{"1e3", 1000},
                                           IntCase{"1.5e1", 15}, IntCase{"12e-1", 0}, IntCase{"(5)", -5},
                                           IntCase{"5-", -5}, IntCase{"+7", 7}, IntCase{"-0", 0},
                                           IntCase{"2147483647", INT_MAX}, IntCase{"2147483648", 0},
                                           IntCase{"-2147483648", INT_MIN}, IntCase{"1e400", 0},
                                           IntCase{"--1", 0}, IntCase{"1 2", 0}, IntCase{".", 0},
                                           IntCase{"0.000", 0}, IntCase{"\t42\r", 42}));

TEST(TableCellTest, FloatsAndDoublesReadCultureFree) {
    EXPECT_FLOAT_EQ(TableCell::Float(" 1.6 "), 1.6f);
    EXPECT_FLOAT_EQ(TableCell::Float("1,000.5"), 1000.5f);
    EXPECT_FLOAT_EQ(TableCell::Float("(2.5)"), -2.5f);
    EXPECT_FLOAT_EQ(TableCell::Float("1,5"), 15.0f);  // "," is a thousands separator, never a decimal point
    EXPECT_EQ(TableCell::Float("1e39"), 0.0f);        // beyond a float
    // The standard conversion functions accept "inf" and "nan", so they have to be refused
    // separately or they would spread through later arithmetic.
    EXPECT_EQ(TableCell::Float("inf"), 0.0f);
    EXPECT_EQ(TableCell::Float("nan"), 0.0f);
    EXPECT_DOUBLE_EQ(TableCell::Double("600"), 600.0);
    EXPECT_DOUBLE_EQ(TableCell::Double("-2.5e3"), -2500.0);
    EXPECT_EQ(TableCell::Double("(5)"), 0.0);  // the default style has no parentheses
    EXPECT_EQ(TableCell::Double("5-"), 0.0);
}

TEST(TableCellTest, BoolsAreTrueOnlyForTrue) {
    EXPECT_TRUE(TableCell::Bool("TRUE"));
    EXPECT_TRUE(TableCell::Bool(" true "));
    EXPECT_TRUE(TableCell::Bool("True"));
    EXPECT_FALSE(TableCell::Bool("false"));
    EXPECT_FALSE(TableCell::Bool("1"));
    EXPECT_FALSE(TableCell::Bool("yes"));
    EXPECT_FALSE(TableCell::Bool(""));
}

TEST(TableCellTest, EnumerationsByExactNameOrNumber) {
    EXPECT_EQ(EnumFromCell<EquipType>("Hat"), EquipType::Hat);
    EXPECT_EQ(EnumFromCell<EquipType>("hat"), EquipType::None);
    EXPECT_EQ(EnumFromCell<EquipType>(""), EquipType::None);
    // A number is taken as the enumeration's value, and 99 names no member. Unlike the number and
    // boolean readers, this one does not trim blanks, so " Hat" is unknown.
    EXPECT_EQ(EnumFromCell<EquipType>("3"), EquipType::Hat);
    EXPECT_EQ(EnumFromCell<EquipType>("99"), EquipType::None);
    EXPECT_EQ(EnumFromCell<EquipType>(" Hat"), EquipType::None);
    EXPECT_EQ(EnumFromCell<BranchType>("branch10"), BranchType::branch10);
    EXPECT_EQ(EnumFromCell<BranchType>("branch102"), BranchType::None);
}

// Names sort as text, so "branch10" comes right after "branch1" and has the value 2. The digits in
// a name are therefore not its value, and code must not compute one from the other.
TEST(TableCellTest, BranchTypeIsNumberedInTheTextOrderOfItsNames) {
    EXPECT_EQ(static_cast<int>(BranchType::branch0), 0);
    EXPECT_EQ(static_cast<int>(BranchType::branch1), 1);
    EXPECT_EQ(static_cast<int>(BranchType::branch10), 2);
    EXPECT_EQ(static_cast<int>(BranchType::branch100), 3);
    EXPECT_EQ(static_cast<int>(BranchType::branch101), 4);
    EXPECT_EQ(static_cast<int>(BranchType::branch11), 5);
    EXPECT_EQ(static_cast<int>(BranchType::branch99), 101);
    EXPECT_EQ(static_cast<int>(BranchType::Quantity), 102);
    const auto& names = EnumInfo<BranchType>::names;
    for (int i = 0; i < 102; ++i) {
        // Each name has to lead back to its own position, and the strict order below also rules
        // out repeated names.
        EXPECT_EQ(EnumFromName<BranchType>(names[i]), static_cast<BranchType>(i));
        if (i > 0) EXPECT_LT(names[i - 1], names[i]);
    }
    EXPECT_EQ(EnumName(BranchType::None), "None");
}

TEST(TableCellTest, SplitScansLeftToRightAndKeepsEmptyPieces) {
    // Nine bars are three separators with two empty pieces between them. With four bars the first
    // three are used and the last one stays with the following piece.
    EXPECT_EQ(TableCell::Split("a|||||||||b", "|||"), (std::vector<std::string_view>{"a", "", "", "b"}));
    EXPECT_EQ(TableCell::Split("a||||b", "|||"), (std::vector<std::string_view>{"a", "|b"}));
    // An empty text gives one empty piece, not an empty list, so callers have to skip it
    // themselves.
    EXPECT_EQ(TableCell::Split("", "|||"), (std::vector<std::string_view>{""}));
    EXPECT_EQ(TableCell::PlainInt(" -3 "), -3);
    // Int reads the same cell as 1. PlainInt takes only digits with an optional sign and answers
    // nullopt for the rest.
    EXPECT_EQ(TableCell::PlainInt("1.0"), std::nullopt);
    EXPECT_EQ(TableCell::PlainInt(""), std::nullopt);
}

}  // namespace
}  // namespace grove

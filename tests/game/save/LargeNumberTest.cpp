/*
 * Checks the arithmetic, text forms and storage of amounts held as twelve base-1000 terms, lowest
 * term first. Tests write amounts highest term first through Of and compare them through Terms,
 * which looks at the numbers and ignores the other members of a term. Terms below the top are
 * expected to stay within 0 to 999 after an operation, while the top one may grow to the int
 * limit. The in-place functions change their first argument, so each test starts from fresh
 * values. Warnings are checked through the fixture's log, whose order of clearing and reading
 * matters.
 */
#include "EngineFixture.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/save/LargeNumberController.h"

namespace {

using grove::LargeNumberController;
using grove::Scientific;
using LNC = grove::LargeNumberController;

// A value from its terms, highest first: Of({1, 500, 0}) is 1 M 500 K 0.
Scientific Of(std::initializer_list<int> highFirst) {
    // Terms not listed keep what Create gives, which the tests use as zero. An empty list
    // therefore means zero, and a list must not hold more than twelve terms.
    Scientific s = LNC::Create();
    int i = static_cast<int>(highFirst.size()) - 1;
    // The index falls while the list is read, so {1, 500, 0} writes 1 to index 2, 500 to index 1
    // and 0 to index 0. Nothing is carried here, which lets a test build a term above 999 on
    // purpose.
    for (int term : highFirst) s.scientificCounts[i--].UnitNumber = term;
    return s;
}

// The result is lowest term first, the reverse of what Of takes, so index 11 is the top term in
// the checks below. Leaving out the symbol and the scratch number keeps a leftover from a
// multiplication from failing a comparison.
std::vector<int> Terms(const Scientific& s) {
    std::vector<int> out;
    for (const auto& c : s.scientificCounts) out.push_back(c.UnitNumber);
    return out;
}

class LargeNumberTest : public grove::testing::EngineFixture {};

// At most four digits are shown, so 123456 gives 123.4K and 1234567 gives 1.234M. The fraction
// disappears when the term just below is zero, as in 1000001, but 12005 keeps one zero because its
// lower term is 5.
TEST_F(LargeNumberTest, DisplayTextsCutDigitsNeverRoundThem) {
    struct Case {
        int value;
        const char* text;
    } cases[] = {{0, "0"},           {999, "999"},       {1000, "1K"},      {1005, "1.005K"},
                 {1500, "1.5K"},     {2050, "2.05K"},    {12340, "12.34K"}, {19999, "19.99K"},
                 {100100, "100.1K"}, {123456, "123.4K"}, {12005, "12.0K"},  {12000, "12K"},
                 {1000001, "1M"},    {1234567, "1.234M"}};
    for (auto c : cases) EXPECT_EQ(LNC::ToText(c.value), c.text) << c.value;
    // The digits split into 1, 234, 567, 890 and 123, which puts the leading 1 in the fifth term,
    // T.
    EXPECT_EQ(LNC::ToText("1234567890123"), "1.234T");
    EXPECT_EQ(LNC::ToText(Of({7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})), "7D");
    // Four whole digits already fill the text, so the 250 below is dropped instead of appearing as
    // a fraction.
    EXPECT_EQ(LNC::ToText(Of({1500, 250, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})), "1500D") << "no room for a digit";
}

TEST_F(LargeNumberTest, DigitTextsParseInGroupsOfThreeFromTheRight) {
    // Seven digits give the groups 1, 500 and 000.
    EXPECT_EQ(Terms(LNC::ToScientificCountForTemp("1500000")), Terms(Of({1, 500, 0})));
    // The last three characters, ".5K", form a group that is no number and reads as zero, while
    // the leading 1 still lands in the K term.
    EXPECT_EQ(Terms(LNC::ToScientificCountForTemp("1.5K")), Terms(Of({1, 0})))
        << "not an amount: two bad groups";
    EXPECT_EQ(Terms(LNC::ToScientificCountForTemp("")), Terms(LNC::Create()));
    EXPECT_EQ(Terms(LNC::ToScientificCountForTemp("-12")), Terms(LNC::Create())) << "a sign is no digit";
    // The 12 shares its group with a character that is no digit and is lost with it, while 345 in
    // the lowest group is kept.
    EXPECT_EQ(Terms(LNC::ToScientificCountForTemp("金12345")), Terms(Of({0, 345})));
    // 34 digits make eleven full groups of zeros and a single 1 in the twelfth.
    EXPECT_EQ(Terms(LNC::ToScientificCountForTemp("1" + std::string(33, '0')))[11], 1);
    // Past the top unit the top term takes the high digits instead of losing them.
    EXPECT_EQ(Terms(LNC::ToScientificCountForTemp("9999" + std::string(36, '0')))[11], 9999000);
    // 41 digits leave 8 for the top term after eleven groups of three, hence 10000000.
    EXPECT_EQ(Terms(LNC::ToScientificCountForTemp("1" + std::string(40, '0')))[11], 10000000);
    EXPECT_EQ(LNC::ToText("1" + std::string(40, '0')), "10000000D");
    EXPECT_FALSE(log.Contains("largest value"));
    // Past the int range of the top term the value stays at the largest amount, with a warning.
    Scientific huge = LNC::ToScientificCountForTemp("1" + std::string(45, '0'));
    // 46 digits would leave 13 for the top term, which no int can hold, so the whole amount
    // becomes the largest one: the int limit on top and 999 below.
    EXPECT_EQ(Terms(huge)[11], 2147483647);
    EXPECT_EQ(Terms(huge)[0], 999);
    EXPECT_TRUE(log.Contains("largest value"));
}

TEST_F(LargeNumberTest, FloatsRoundHalfAwayFromZeroAndIntsKeepOnlyFloatPrecision) {
    // A float holds 1500.5 exactly, so this is a true tie, and it goes up to 1501.
    EXPECT_EQ(Terms(LNC::ToScientificCountForFloat(1500.5f)), Terms(Of({1, 501})));
    EXPECT_EQ(Terms(LNC::ToScientificCountForFloat(-5)), Terms(LNC::Create()));
    EXPECT_EQ(LNC::ToText(16777217), "16.77M");
    // A float has 24 bits of precision, so 16777217 becomes 16777216 before the function sees it.
    EXPECT_EQ(Terms(LNC::ToScientificCountForFloat(16777217)), Terms(Of({16, 777, 216})));
}

// The int path must not pass through float. Each value here is one that such a detour would change
// or that lies at the edge of the int range.
TEST_F(LargeNumberTest, IntsAreExactAboveTwoToTheTwentyFour) {
    EXPECT_EQ(Terms(LNC::ToScientificCountForInt(16777217)), Terms(Of({16, 777, 217})));
    EXPECT_EQ(Terms(LNC::ToScientificCountForInt(2147483647)), Terms(Of({2, 147, 483, 647})));
    EXPECT_EQ(Terms(LNC::ToScientificCountForInt(-3)), Terms(LNC::Create()));
    EXPECT_EQ(LNC::CompareTheSize(Of({16, 777, 217}), 16777217), 0);
    // Through float both sides would be 16777216 and compare equal, so -1 shows that the int is
    // compared exactly.
    EXPECT_EQ(LNC::CompareTheSize(Of({16, 777, 216}), 16777217), -1);
    // The nearest float to 999999999 is 1000000000, which would show as 1G.
    EXPECT_EQ(LNC::ToText(999999999), "999.9M");
}

TEST_F(LargeNumberTest, AdditionCarriesAndTheTopTermKeepsGrowing) {
    Scientific a = Of({999, 999});
    // The sum is written back into the first argument: 999 + 1 leaves 0 and carries 1, and the
    // next term does the same.
    LNC::AddBalance(a, Of({1}));
    EXPECT_EQ(Terms(a), Terms(Of({1, 0, 0})));
    Scientific top = Of({999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999});
    LNC::AddBalance(top, Of({1}));
    // The carry runs through all twelve terms, and the top one becomes 1000 because there is no
    // higher unit to take it.
    EXPECT_EQ(Terms(top), Terms(Of({1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
    Scientific huge = Of({2147483647, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999});
    LNC::AddBalance(huge, Of({1}));
    // The carry out of the lower terms would push the top term past the int limit and make it wrap
    // to a negative number.
    EXPECT_EQ(huge.scientificCounts[11].UnitNumber, 2147483647) << "the top term stops at the int range";
    Scientific x = Of({5});
    Scientific sum = LNC::Addition(x, Of({5}));
    // Addition returns the sum and leaves its argument alone, unlike AddBalance.
    EXPECT_EQ(x.scientificCounts[0].UnitNumber, 5);
    EXPECT_EQ(sum.scientificCounts[0].UnitNumber, 10);
}

TEST_F(LargeNumberTest, SubtractionBorrowsAndStopsAtZero) {
    Scientific a = Of({1, 0, 0});
    LNC::SubBalance(a, Of({1}));
    EXPECT_EQ(Terms(a), Terms(Of({999, 999})));
    Scientific b = Of({5, 0, 3});
    LNC::SubBalance(b, Of({4, 999, 4}));
    // 3 - 4 borrows and leaves 999, then 0 - 1 - 999 borrows and leaves 0, then 5 - 1 - 4 leaves
    // 0. In plain numbers, 5000003 - 4999004 = 999.
    EXPECT_EQ(Terms(b), Terms(Of({0, 999})));
    Scientific small = Of({3});
    LNC::SubBalance(small, Of({1, 0}));
    // 3 - 1000 would be negative, which these terms do not represent, so the result is zero.
    EXPECT_EQ(Terms(small), Terms(LNC::Create()));
}

TEST_F(LargeNumberTest, MultiplicationNormalisesAndSaturatesAtTheTop) {
    Scientific a = LNC::ToScientificCountForTemp("1500000");
    LNC::MultiplyBalance(a, 6);
    EXPECT_EQ(Terms(a), Terms(Of({9, 0, 0})));
    Scientific b = Of({960, 999});
    LNC::MultiplyBalance(b, 76);
    // 999 x 76 = 75924 leaves 924 and carries 75, then 960 x 76 + 75 = 73035 leaves 35 and carries
    // 73.
    EXPECT_EQ(Terms(b), Terms(Of({73, 35, 924})));
    // Tenths of a term become hundreds of the term below, except below K.
    Scientific c = Of({1, 0, 0});
    LNC::MultiplyBalance(c, 1.5f);
    EXPECT_EQ(Terms(c), Terms(Of({1, 500, 0})));
    Scientific d = Of({1, 0});
    LNC::MultiplyBalance(d, 1.5f);
    // 1000 x 1.5 stays at 1000: the half of the K term is not passed down to the lowest term.
    EXPECT_EQ(Terms(d), Terms(Of({1, 0})));
    // Past the top unit the top term grows; past the int range the value saturates, with a warning.
    Scientific top = Of({500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7});
    LNC::MultiplyBalance(top, 150);
    // 500 x 150 = 75000 stays whole in the top term, while 7 x 150 = 1050 at the bottom splits
    // into 1 and 50.
    EXPECT_EQ(Terms(top), Terms(Of({75000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 50})));
    EXPECT_FALSE(log.Contains("largest value"));
    Scientific over = Of({2000000000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    LNC::MultiplyBalance(over, 2);
    // Doubling the top term gives 4000000000, above the int limit of 2147483647, so the lower
    // terms are filled with 999 as well.
    EXPECT_EQ(Terms(over), Terms(Of({2147483647, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999})));
    EXPECT_TRUE(log.Contains("largest value"));
    Scientific neg = Of({5});
    LNC::MultiplyBalance(neg, -2);
    // A negative factor gives zero, not a negative amount.
    EXPECT_EQ(Terms(neg), Terms(LNC::Create()));
}

TEST_F(LargeNumberTest, IntegerProductsAreExact) {
    // The products were worked out with exact integer arithmetic.
    struct Case {
        // Values and products are digit texts because some of them exceed a 64-bit integer. Both
        // go through ToScientificCountForTemp, so a parsing error would show up here too.
        const char* value;
        int factor;
        const char* product;
    } cases[] = {
        {"1500000", 6, "9000000"},
        {"960999", 76, "73035924"},
        {"123456789012345", 30, "3703703670370350"},
        {"999999999999", 150, "149999999999850"},
        {"1", 1000, "1000"},
        {"777777777777777777777777777777777", 2, "1555555555555555555555555555555554"},
        {"5000000000000000000000000000000000000", 150, "750000000000000000000000000000000000000"},
        {"999", 999, "998001"},
        {"100200300400500", 76, "7615222830438000"},
        {"42", 0, "0"},
    };
    for (const Case& c : cases) {
        Scientific v = LNC::ToScientificCountForTemp(c.value);
        // The factor is passed as a float, and the small whole factors used here are exact in that
        // type, so a difference comes from the multiplication itself.
        EXPECT_EQ(Terms(LNC::Multiplication(v, static_cast<float>(c.factor))),
                  Terms(LNC::ToScientificCountForTemp(c.product)))
            << c.value << " x " << c.factor;
        EXPECT_EQ(Terms(v), Terms(LNC::ToScientificCountForTemp(c.value))) << "the copy leaves the value";
    }
}

TEST_F(LargeNumberTest, ComparisonGoesFromTheTopTerm) {
    // A higher term decides before lower ones are looked at: 1 in the M term beats 999 in both
    // terms below it.
    EXPECT_EQ(LNC::CompareTheSize(Of({1, 0, 0}), Of({999, 999})), 1);
    EXPECT_EQ(LNC::CompareTheSize(Of({999, 999}), Of({1, 0, 0})), -1);
    EXPECT_EQ(LNC::CompareTheSize(Of({3, 4}), Of({3, 4})), 0);
    EXPECT_EQ(LNC::CompareTheSize(Of({1, 500}), 1500), 0);
}

TEST_F(LargeNumberTest, GetDoubleReadsTheDigits) {
    EXPECT_EQ(Of({1, 234, 567}).GetDouble(), 1234567);
    EXPECT_EQ(LNC::Create().GetDouble(), 0);
    // Doubles near 1e36 lie about 1e20 apart, so 1e36 - 1 is the same double as 1e36. The check
    // asks for that nearest value, not for 36 exact nines.
    EXPECT_EQ(Of({999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999}).GetDouble(), 1e36 - 1);
}

TEST_F(LargeNumberTest, StoredValuesRoundTripAndBadRecordsReadAsZeroLoggedOnce) {
    Scientific a = Of({1, 234, 567});
    LNC::PlayerPrefsSet(a, "Gold");
    EXPECT_EQ(Terms(LNC::PlayerPrefsGet("Gold")), Terms(a));
    EXPECT_TRUE(log.Contains("获得大数：Gold = {\"scientificCounts\":"));

    // Cleared so that the next log check cannot be met by the messages of the round trip above.
    log.Clear();
    EXPECT_EQ(Terms(LNC::PlayerPrefsGet("Missing")), Terms(LNC::Create()));
    EXPECT_TRUE(log.Contains("创建大数：Missing"));

    nlohmann::json eleven = nlohmann::json(a);
    // Removing the last of the twelve terms leaves valid JSON of the wrong length, which must be
    // refused as a whole instead of being read in part.
    eleven["scientificCounts"].erase(11);
    grove::GamePlayerPrefs::SetString("Gold", eleven.dump());
    log.Clear();
    EXPECT_EQ(Terms(LNC::PlayerPrefsGet("Gold")), Terms(LNC::Create()));
    // The second read gives zero again but must add no second message, which the count below
    // checks.
    EXPECT_EQ(Terms(LNC::PlayerPrefsGet("Gold")), Terms(LNC::Create()));
    EXPECT_EQ(log.Count("\"Gold\" cannot be read"), 1);
}

TEST_F(LargeNumberTest, StoredRecordsThatAreNotAmountsReadAsZeroAndUnnormalisedOnesAreCarried) {
    // The refusals cover text that is no JSON, a wrong type for the list, a number given as text,
    // a number beyond int, a negative term and a root that is no object.
    const char* bad[] = {
        "garbage",
        "{\"scientificCounts\":5}",
        "{\"scientificCounts\":[{\"UnitNumber\":\"12\"}]}",
        "{\"scientificCounts\":[{\"UnitNumber\":1e300},{},{},{},{},{},{},{},{},{},{},{}]}",
        "{\"scientificCounts\":[{\"UnitNumber\":-1},{},{},{},{},{},{},{},{},{},{},{}]}",
        "[]",
    };
    for (const char* text : bad) {
        grove::GamePlayerPrefs::SetString("Gold", text);
        // Declared outside the macro so that the value read can still be compared after the
        // no-throw check.
        Scientific got;
        EXPECT_NO_THROW(got = LNC::PlayerPrefsGet("Gold")) << text;
        EXPECT_EQ(Terms(got), Terms(LNC::Create())) << text;
    }
    grove::GamePlayerPrefs::SetString(
        "Gold",
        "{\"scientificCounts\":[{\"UnitNumber\":1500},{\"UnitNumber\":2},{},{},{},{},{},{},{},{},{},{}]}");
    Scientific carried = LNC::PlayerPrefsGet("Gold");
    // 1500 leaves 500 and carries 1 into the 2 above it, giving 3. The empty objects count as zero
    // terms, so they do not spoil the record.
    EXPECT_EQ(Terms(carried), Terms(Of({3, 500})));
}

TEST_F(LargeNumberTest, TheStoredRecordKeepsItsLayout) {
    // What earlier versions wrote, through the general JSON writer.
    const std::string old =
        "{\"scientificCounts\":[{\"UnitNumber\":567,\"UnitSymbol\":\"@\",\"number\":0.0},"
        "{\"UnitNumber\":234,\"UnitSymbol\":\"K\",\"number\":0.0},{\"UnitNumber\":1,\"UnitSymbol\":"
        "\"M\",\"number\":0.0},{\"UnitNumber\":0,\"UnitSymbol\":\"G\",\"number\":0.0},{\"UnitNumber\":0,"
        "\"UnitSymbol\":\"T\",\"number\":0.0},{\"UnitNumber\":0,\"UnitSymbol\":\"P\",\"number\":0.0},"
        "{\"UnitNumber\":0,\"UnitSymbol\":\"E\",\"number\":0.0},{\"UnitNumber\":0,\"UnitSymbol\":\"Z\","
        "\"number\":0.0},{\"UnitNumber\":0,\"UnitSymbol\":\"Y\",\"number\":0.0},{\"UnitNumber\":0,"
        "\"UnitSymbol\":\"B\",\"number\":0.0},{\"UnitNumber\":0,\"UnitSymbol\":\"N\",\"number\":0.0},"
        "{\"UnitNumber\":0,\"UnitSymbol\":\"D\",\"number\":0.0}]}";
    Scientific a = Of({1, 234, 567});
    // The text must match to the byte, which ties down member order, spacing and the 0.0 form. The
    // next check then compares it by content with the general JSON conversion.
    EXPECT_EQ(a.ToRecord(), old);
    EXPECT_EQ(nlohmann::json::parse(a.ToRecord()), nlohmann::json(a));
    grove::GamePlayerPrefs::SetString("Gold", old);
    EXPECT_EQ(Terms(LNC::PlayerPrefsGet("Gold")), Terms(a));
    // Members in another order, spaces and a leftover multiplication scratch read the same.
    nlohmann::json other = nlohmann::json::parse(old);
    other["scientificCounts"][0]["number"] = 12.5;
    std::string reordered = other.dump(1);
    grove::GamePlayerPrefs::SetString("Gold", reordered);
    EXPECT_EQ(Terms(LNC::PlayerPrefsGet("Gold")), Terms(a));
    std::string why;
    // Without its closing brace the record is no longer valid JSON, so FromRecord returns no value
    // and puts the reason in its second argument.
    EXPECT_FALSE(Scientific::FromRecord(old.substr(0, old.size() - 1), why));
    EXPECT_FALSE(why.empty());
}

TEST_F(LargeNumberTest, UnitHelpers) {
    // The result is a power of ten, 3 for thousands, not an index into the terms.
    EXPECT_EQ(LNC::GetUnitNumber(1500), 3);
    EXPECT_EQ(LNC::GetUnitSymbol(2.5e7), "M");
    EXPECT_EQ(LNC::GetUnitSymbol(1e40), "∞");
    EXPECT_EQ(LNC::GetUnitNumber(0), 38);
    double n = 0;
    int power = 0;
    // -45000 splits into -45 and the power 3, so the sign stays with the number.
    LNC::AnalysisPowerForInt(-45000, n, power);
    EXPECT_EQ(power, 3);
    EXPECT_DOUBLE_EQ(n, -45);
    // The caret separates number and unit: 1.5 x 1000. Without it, as in the next check, the text
    // reads as 0.
    EXPECT_DOUBLE_EQ(LNC::AnalysisPowerForString("1.5^K"), 1500);
    EXPECT_EQ(LNC::AnalysisPowerForString("1.5K"), 0);
    // These two helpers answer for the unit after the one given: K has index 1, so the answer is
    // 2. D is the last unit and has no successor, hence -1.
    EXPECT_EQ(LNC::GetNewUnitSortNumber("K"), 2);
    EXPECT_EQ(LNC::GetNewUnitSortSymbol("N"), "D");
    EXPECT_EQ(LNC::GetNewUnitSortNumber("D"), -1);
    EXPECT_EQ(LNC::GetNewUnitSortSymbol("?"), "");
}

}  // namespace

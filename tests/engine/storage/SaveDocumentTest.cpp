/*
 * Checks the conversion between saved entries and their JSON document in both directions. One test
 * writes entries, passes the document through text and expects equal entries back; the other feeds
 * Read a series of faulty documents. Read must report the problem by name and leave the caller's
 * entries alone, so a bad document cannot replace part of a game.
 */
#include <gtest/gtest.h>

#include "engine/storage/SaveDocument.h"

namespace {

using engine::PrefKind;
using engine::PrefValue;
using engine::SaveDocument;

TEST(SaveDocumentTest, EveryKeyAndKindComesBackAsItWas) {
    // Values at the edges: the smallest int, written as a subtraction because 2147483648 does not
    // fit an int; a float without an exact decimal form; and texts with quotes, a line break and
    // non-ASCII letters.
    SaveDocument::Entries entries = {
        {"Currency_Diamond", PrefValue{PrefKind::Int, -2147483647 - 1, 0, {}}},
        {"Gold", PrefValue{PrefKind::Text, 0, 0, R"({"List":[1,2]})"}},
        {"speed", PrefValue{PrefKind::Float, 0, static_cast<float>(0.1), {}}},
        {"名字", PrefValue{PrefKind::Text, 0, 0, "树 \"quoted\"\n"}},
    };
    // Dumping and parsing again brings in escaping and number formatting, which a document kept in
    // memory would skip.
    nlohmann::json doc = nlohmann::json::parse(SaveDocument::Write(entries, "2026-12-25 10:00:00").dump(2));
    SaveDocument::Entries back;
    std::string problem;
    ASSERT_TRUE(SaveDocument::Read(doc, back, problem)) << problem;
    EXPECT_EQ(back, entries);
}

TEST(SaveDocumentTest, ADocumentWithAnythingWrongIsRefusedWhole) {
    struct Case {
        const char* document;
        const char* problem;
    };
    // The expected text is a part of the message, not all of it. The range cases lie just outside
    // what the kind can hold: 3000000000 is above 2147483647, and 1e300 is above the float maximum
    // of about 3.4e38.
    const Case cases[] = {
        {R"([1, 2])", "no saved game"},
        {R"({"format": "other", "version": 1, "values": []})", "no saved game"},
        {R"({"format": "grove-save", "values": []})", "no version"},
        {R"({"format": "grove-save", "version": 2, "values": []})", "version 2"},
        {R"({"format": "grove-save", "version": 1})", "no list of values"},
        {R"({"format": "grove-save", "version": 1, "values": [{"key": "a", "kind": "int", "value": 1.5}]})",
         "not a whole number"},
        {R"({"format": "grove-save", "version": 1, "values": [{"key": "a", "kind": "int", "value": 3000000000}]})",
         "int range"},
        {R"({"format": "grove-save", "version": 1, "values": [{"key": "a", "kind": "float", "value": 1e300}]})",
         "float range"},
        {R"({"format": "grove-save", "version": 1, "values": [{"key": "a", "kind": "text", "value": 7}]})",
         "not a text"},
        {R"({"format": "grove-save", "version": 1, "values": [{"key": "a", "kind": "blob", "value": 7}]})",
         "unknown kind"},
        {R"({"format": "grove-save", "version": 1, "values": [{"key": "", "kind": "int", "value": 7}]})",
         "empty key"},
        {R"({"format": "grove-save", "version": 1, "values": [{"key": "a", "kind": "int", "value": 1},
             {"key": "a", "kind": "int", "value": 2}]})",
         "repeats a key"},
        {R"({"format": "grove-save", "version": 1, "values": [{"kind": "int", "value": 2}]})",
         "needs a text"},
    };
    for (const Case& c : cases) {
        // One entry is put in beforehand, so both clearing the list and adding to it would show in
        // the size.
        SaveDocument::Entries entries = {{"untouched", PrefValue{}}};
        std::string problem;
        EXPECT_FALSE(SaveDocument::Read(nlohmann::json::parse(c.document), entries, problem)) << c.document;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        EXPECT_EQ(entries.size(), 1u) << "nothing half-read";
    }
}

}  // namespace

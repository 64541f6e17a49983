/*
 * Writes files into the fixture's data folder and checks that mapping one gives its exact bytes,
 * while a missing file, an empty file or a folder gives an object that tests false, with size 0
 * and null data.
 */
#include "engine/core/MappedFile.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "FileBytes.h"

namespace {

using MappedFileTest = grove::testing::EngineFixture;

TEST_F(MappedFileTest, HoldsTheFileByteForByteOrNothing) {
    // Longer than a page, and not a whole number of pages.
    std::string bytes(70000, '\0');
    // 31 is odd, so the low byte runs through all 256 values, zero included.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + 7);
    grove::testing::WriteBytes(dataDir / "font.ttf", bytes);
    grove::testing::WriteBytes(dataDir / "empty.ttf", "");

    engine::MappedFile whole((dataDir / "font.ttf").string());
    ASSERT_TRUE(whole);
    ASSERT_EQ(whole.size(), bytes.size());
    EXPECT_EQ(std::string(static_cast<const char*>(whole.data()), whole.size()), bytes);

    for (const char* name : {"missing.ttf", "empty.ttf", ""}) {  // "" names the folder itself
        engine::MappedFile none((dataDir / name).string());
        EXPECT_FALSE(none) << name;
        EXPECT_EQ(none.size(), 0u) << name;
        EXPECT_EQ(none.data(), nullptr) << name;
    }
}

}  // namespace

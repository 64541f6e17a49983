/*
 * Checks the path of each option from its setter to the stored key, to the change event and back
 * through the getter. Bad input is treated in two ways: a value passed to a setter is clamped,
 * while a bad value already in the store reads as the default. The last test changes the store
 * behind the options' back, to show that the getter does not hold on to an old notation.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "game/base/PlayerOptions.h"

namespace {

using grove::PlayerOptions;

class PlayerOptionsTest : public grove::testing::EngineFixture {};

TEST_F(PlayerOptionsTest, EachOptionIsStoredClampedAndAnnounced) {
    int changes = 0;
    PlayerOptions::OnChanged().Add([&] { ++changes; });
    EXPECT_FLOAT_EQ(PlayerOptions::UiScale(), 1.0f);
    EXPECT_EQ(PlayerOptions::NumberNotation(), PlayerOptions::Notation::Short);
    EXPECT_FALSE(PlayerOptions::ReducedMotion());
    PlayerOptions::SetUiScale(1.25f);
    PlayerOptions::SetNumberNotation(PlayerOptions::Notation::Scientific);
    PlayerOptions::SetReducedMotion(true);
    // One announcement for each of the three setters. The count is checked before the loop below,
    // which sets the scale again.
    EXPECT_EQ(changes, 3);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(PlayerOptions::kUiScaleKey), 1.25f);
    EXPECT_EQ(PlayerOptions::NumberNotation(), PlayerOptions::Notation::Scientific);
    EXPECT_TRUE(PlayerOptions::ReducedMotion());
    // Pairs of requested and kept scale: 3.0 is cut to the upper end 1.5, 0.1 is raised to the
    // lower end 0.8, and 0.9 lies inside and stays.
    for (auto [asked, kept] : {std::pair{3.0f, 1.5f}, {0.1f, 0.8f}, {0.9f, 0.9f}}) {
        PlayerOptions::SetUiScale(asked);
        EXPECT_FLOAT_EQ(PlayerOptions::UiScale(), kept) << asked;
        EXPECT_FLOAT_EQ(engine::Canvas::userScale(), kept) << "the canvases follow at once";
    }
}

TEST_F(PlayerOptionsTest, StoredValuesOutOfRangeReadAsTheDefaults) {
    // 40 is not clamped to 1.5 here, as the setter would do, but gives the default 1.0. The 7
    // matches no notation, and the last key holds text of the wrong type.
    engine::PlayerPrefs::SetFloat(PlayerOptions::kUiScaleKey, 40.0f);
    engine::PlayerPrefs::SetInt(PlayerOptions::kNotationKey, 7);
    engine::PlayerPrefs::SetString(PlayerOptions::kReducedMotionKey, "yes");
    EXPECT_FLOAT_EQ(PlayerOptions::UiScale(), 1.0f);
    EXPECT_EQ(PlayerOptions::NumberNotation(), PlayerOptions::Notation::Short);
    EXPECT_FALSE(PlayerOptions::ReducedMotion());
}

TEST_F(PlayerOptionsTest, TheNotationFollowsEveryChangeOfTheStore) {
    // This first read matters: if the getter remembers its answer, the direct write below must
    // make it read again.
    ASSERT_EQ(PlayerOptions::NumberNotation(), PlayerOptions::Notation::Short);
    engine::PlayerPrefs::SetInt(PlayerOptions::kNotationKey, 1);  // not through the options
    EXPECT_EQ(PlayerOptions::NumberNotation(), PlayerOptions::Notation::Scientific);
    engine::PlayerPrefs::DeleteKey(PlayerOptions::kNotationKey);
    EXPECT_EQ(PlayerOptions::NumberNotation(), PlayerOptions::Notation::Short);
    PlayerOptions::SetNumberNotation(PlayerOptions::Notation::Scientific);
    engine::PlayerPrefs::DeleteAll();
    EXPECT_EQ(PlayerOptions::NumberNotation(), PlayerOptions::Notation::Short);
    PlayerOptions::SetNumberNotation(PlayerOptions::Notation::Scientific);
    engine::PlayerPrefs::Close();  // a store of its own in memory takes its place
    EXPECT_EQ(PlayerOptions::NumberNotation(), PlayerOptions::Notation::Short);
}

}  // namespace

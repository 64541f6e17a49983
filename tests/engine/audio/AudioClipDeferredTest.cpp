/*
 * Checks that a clip built from a sample maker knows its length up front, runs the maker once on
 * the first read, and fits the result to the announced frame count.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"

namespace {

TEST(AudioClipDeferredTest, TheLengthIsKnownAndTheSamplesAreMadeOnceWhenFirstRead) {
    int made = 0;
    auto clip = engine::AudioClip::Deferred("tone", 1000, 1, 500, [&made] {
        ++made;
        return std::vector<float>(480, 0.5f);
    });
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->samples(), 500);
    EXPECT_EQ(made, 0) << "asking the length makes nothing";
    ASSERT_EQ(clip->pcm().size(), 500u) << "exactly the frames announced";
    // 0.5 * 32767 is 16383.5, rounded up to 16384.
    EXPECT_EQ(clip->pcm()[0], 16384);
    EXPECT_EQ(clip->pcm()[499], 0) << "padded with silence";
    clip->ToWav();
    EXPECT_EQ(made, 1);
}

}  // namespace

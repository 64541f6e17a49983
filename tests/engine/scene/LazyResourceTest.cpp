// Resources made the first time they are loaded.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/Resources.h"

namespace grove::testing {
namespace {

class LazyResourceTest : public EngineFixture {
  protected:
    void TearDown() override {
        // The makers capture a test's local counter by reference, and that local is gone once the
        // test body returns. They are dropped here, before the base teardown runs.
        engine::Resources::Clear();
        EngineFixture::TearDown();
    }
};

TEST_F(LazyResourceTest, MadeOnceOnFirstLoadAndThenKept) {
    int made = 0;
    engine::Resources::RegisterLazy<int>("Numbers/seven", [&] {
        ++made;
        return std::make_shared<int>(7);
    });
    EXPECT_EQ(made, 0);
    // A path counts as existing as soon as its maker is registered, before any load.
    EXPECT_TRUE(engine::Resources::Exists("Numbers/seven"));
    auto first = engine::Resources::Load<int>("Numbers/seven");
    auto second = engine::Resources::Load<int>("Numbers/seven");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, 7);
    // Compares the pointers, not the ints: both loads must hand out the same object.
    EXPECT_EQ(first, second);
    EXPECT_EQ(made, 1);
    // Another type under the same path is another resource.
    EXPECT_EQ(engine::Resources::Load<float>("Numbers/seven"), nullptr);
}

TEST_F(LazyResourceTest, ARegisteredResourceReplacesTheMaker) {
    int made = 0;
    engine::Resources::RegisterLazy<int>("n", [&] {
        ++made;
        return std::make_shared<int>(1);
    });
    // Displaces a maker that has not run yet, so the next load gives 2 and leaves made at 0.
    engine::Resources::Register<int>("n", std::make_shared<int>(2));
    EXPECT_EQ(*engine::Resources::Load<int>("n"), 2);
    engine::Resources::RegisterLazy<int>("n", [&] {
        ++made;
        return std::make_shared<int>(3);
    });
    EXPECT_EQ(*engine::Resources::Load<int>("n"), 3);
    // Both makers raise the same counter, so 1 means the displaced one never ran.
    EXPECT_EQ(made, 1);
    engine::Resources::RegisterLazy<int>("gone", [&] { return std::make_shared<int>(4); });
    engine::Resources::Clear();
    EXPECT_EQ(engine::Resources::Load<int>("gone"), nullptr);
    EXPECT_FALSE(engine::Resources::Exists("gone"));
}

}  // namespace
}  // namespace grove::testing

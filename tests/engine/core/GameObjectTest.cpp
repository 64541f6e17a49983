// Component queries are answered from a per-object cache; these check that the cache follows
// every change of the component list and keeps the order and type rules of a plain search.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"

namespace {

using grove::testing::EngineFixture;
using namespace engine;

// Shape is queried both as itself and as the base of Circle, so one query can have two matching
// components.
struct Shape : Behaviour {
    ENGINE_CLONEABLE(Shape)
};
struct Circle : Shape {
    ENGINE_CLONEABLE(Circle)
};
// Unrelated to Shape, so a Shape query must not match it.
struct Label : Behaviour {
    ENGINE_CLONEABLE(Label)
};
// Looks itself up while it is being destroyed.
struct SelfFinder : Behaviour {
    ENGINE_CLONEABLE(SelfFinder)
    SelfFinder** seen = nullptr;
    // Writes only while the owner is still reachable; a stale cache would hand back this
    // half-destroyed object.
    ~SelfFinder() override {
        if (seen && gameObject()) *seen = gameObject()->GetComponent<SelfFinder>();
    }
};

using GameObjectTest = EngineFixture;

// The same queries are asked before and after each change, so an answer cached earlier would show
// up as a wrong result.
TEST_F(GameObjectTest, LookupFollowsAddAndRemove) {
    GameObject* go = GameObject::Create("a");
    EXPECT_EQ(go->GetComponent<Shape>(), nullptr);  // an empty answer is cached too
    Circle* circle = go->AddComponent<Circle>();
    EXPECT_EQ(go->GetComponent<Shape>(), circle) << "a derived type answers a base query";
    EXPECT_EQ(go->GetComponent<Circle>(), circle);
    Shape* shape = go->AddComponent<Shape>();
    EXPECT_EQ(go->GetComponent<Shape>(), circle) << "the first in component order wins";
    EXPECT_EQ(go->GetComponents<Shape>(), (std::vector<Shape*>{circle, shape}));
    // circle was the answer for two types, Shape and Circle; both must change, Shape to the next
    // match and Circle to null.
    go->RemoveComponent(circle);
    EXPECT_EQ(go->GetComponent<Shape>(), shape);
    EXPECT_EQ(go->GetComponent<Circle>(), nullptr);
    EXPECT_EQ(go->GetComponents<Shape>(), (std::vector<Shape*>{shape}));
    EXPECT_EQ(go->GetComponent<Label>(), nullptr);
}

TEST_F(GameObjectTest, LookupFollowsDestroyAndClone) {
    GameObject* go = GameObject::Create("a");
    Label* label = go->AddComponent<Label>();
    ASSERT_EQ(go->GetComponent<Label>(), label);
    Destroy(label);
    EXPECT_EQ(go->GetComponent<Label>(), label) << "a deferred destroy keeps it until the frame ends";
    // The end of this frame carries out the destroy, and the cached label has to go with it.
    StepFrames(1);
    EXPECT_EQ(go->GetComponent<Label>(), nullptr);

    go->AddComponent<Circle>();
    // Queries the original before cloning, so a copy that took over a cached pointer would return
    // the original's component.
    ASSERT_NE(go->GetComponent<Shape>(), nullptr);
    GameObject* copy = Instantiate(go);
    ASSERT_NE(copy->GetComponent<Shape>(), nullptr);
    EXPECT_NE(copy->GetComponent<Shape>(), go->GetComponent<Shape>());
    EXPECT_EQ(copy->GetComponent<Shape>()->gameObject(), copy);
}

TEST_F(GameObjectTest, ComponentDestroyedWithItsObjectNoLongerFindsItself) {
    GameObject* go = GameObject::Create("a");
    auto* finder = go->AddComponent<SelfFinder>();
    ASSERT_EQ(go->GetComponent<SelfFinder>(), finder);
    // Starts non-null so that the final null proves the destructor ran, reached its owner and
    // found nothing.
    SelfFinder* seen = finder;
    finder->seen = &seen;
    World::DestroyImmediate(go);
    EXPECT_EQ(seen, nullptr);
}

TEST_F(GameObjectTest, ChildSearchesSeeComponentsAddedLater) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    // The empty search comes first, so the later one must notice components added to a child, not
    // to root itself.
    EXPECT_TRUE(root->GetComponentsInChildren<Shape>().empty());
    Shape* a = child->AddComponent<Shape>();
    Circle* b = child->AddComponent<Circle>();
    EXPECT_EQ(root->GetComponentsInChildren<Shape>(), (std::vector<Shape*>{a, b}));
    EXPECT_EQ(root->GetComponentInChildren<Circle>(), b);
    // The search starts at the object itself: root has no Shape, yet child finds its own.
    EXPECT_EQ(child->GetComponentInParent<Shape>(), a);
}

// More queried types than the object keeps in its recent slots: types sharing a slot take turns,
// and every answer still matches a plain search after the component list changes.
template <int N>
struct Tag : Behaviour {
    ENGINE_CLONEABLE(Tag)
};

TEST_F(GameObjectTest, ManyQueriedTypesKeepTheirOwnAnswers) {
    GameObject* go = GameObject::Create("a");
    auto* t0 = go->AddComponent<Tag<0>>();
    auto* t5 = go->AddComponent<Tag<5>>();
    auto* t9 = go->AddComponent<Tag<9>>();
    auto* circle = go->AddComponent<Circle>();
    // Asks fourteen types in a fixed order: indices 0 to 10 are the tags, 11 Shape, 12 Circle, 13
    // Label.
    auto ask = [&] {
        return std::vector<void*>{
            go->GetComponent<Tag<0>>(), go->GetComponent<Tag<1>>(),  go->GetComponent<Tag<2>>(),
            go->GetComponent<Tag<3>>(), go->GetComponent<Tag<4>>(),  go->GetComponent<Tag<5>>(),
            go->GetComponent<Tag<6>>(), go->GetComponent<Tag<7>>(),  go->GetComponent<Tag<8>>(),
            go->GetComponent<Tag<9>>(), go->GetComponent<Tag<10>>(), go->GetComponent<Shape>(),
            go->GetComponent<Circle>(), go->GetComponent<Label>()};
    };
    using V = std::vector<void*>;
    // The one circle answers both Shape and Circle.
    V expected{t0,      nullptr, nullptr, nullptr, nullptr, t5,     nullptr,
               nullptr, nullptr, t9,      nullptr, circle,  circle, nullptr};
    EXPECT_EQ(ask(), expected);
    EXPECT_EQ(ask(), expected) << "answers from the recent slots";
    auto* t3 = go->AddComponent<Tag<3>>();
    go->RemoveComponent(t9);
    auto* label = go->AddComponent<Label>();
    // Covers a null answer that becomes a component (3 and 13) and a component that becomes null
    // (9).
    expected[3] = t3, expected[9] = nullptr, expected[13] = label;
    EXPECT_EQ(ask(), expected);
    EXPECT_EQ(ask(), expected);
}

}  // namespace

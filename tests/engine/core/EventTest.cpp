/*
 * Checks how an event identifies, orders, copies and calls its listeners. Add returns a key;
 * lambdas are removed by that key, member functions by their object and method. Listeners run in
 * the order they were added, and the tests read the outcome from the vectors or counters they
 * fill.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"

namespace {

using engine::Event;
using engine::Func;
using engine::ListenerKey;

struct Listener {
    std::vector<int>* seen;
    int tag;
    // The tag shows who was called: tag 2 with value 5 records 205.
    void OnValue(int v) { seen->push_back(tag * 100 + v); }
    void Other(int v) { seen->push_back(-v); }
};

TEST(EventTest, MemberListenersCompareByObjectAndMethod) {
    std::vector<int> seen;
    Listener a{&seen, 1}, b{&seen, 2};
    Event<int> e;
    e.Add(&a, &Listener::OnValue);
    e.Add(&b, &Listener::OnValue);
    e.Add(&a, &Listener::Other);
    EXPECT_TRUE(e.Contains(&a, &Listener::OnValue));
    // Same object, other method: a different listener.
    EXPECT_TRUE(e.Remove(&a, &Listener::Other));
    EXPECT_FALSE(e.Remove(&a, &Listener::Other));
    e.Invoke(5);
    EXPECT_EQ(seen, (std::vector<int>{105, 205}));
}

TEST(EventTest, RemoveTakesTheLastOccurrence) {
    std::vector<int> seen;
    Listener a{&seen, 1}, b{&seen, 2};
    Event<int> e;
    e.Add(&a, &Listener::OnValue);
    e.Add(&b, &Listener::OnValue);
    e.Add(&a, &Listener::OnValue);
    // Leaves a, b; dropping the first entry instead would have logged 201 before 101.
    e.Remove(&a, &Listener::OnValue);
    e.Invoke(1);
    // The first registration of `a` stays in front of `b`.
    EXPECT_EQ(seen, (std::vector<int>{101, 201}));
}

TEST(EventTest, InvokeRunsOnASnapshot) {
    Event<> e;
    std::vector<std::string> calls;
    // Declared ahead because the first lambda needs the key of a listener added after it.
    ListenerKey second;
    e.Add([&] {
        calls.push_back("first");
        // Changes made while invoking take effect from the next invocation.
        e.Remove(second);
        e.Add([&] { calls.push_back("added"); });
    });
    second = e.Add([&] { calls.push_back("second"); });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, LambdasAreIdentifiedByTheirToken) {
    Event<> e;
    int n = 0;
    auto k1 = e.Add([&] { n += 1; });
    e.Add([&] { n += 10; });
    e -= k1;
    e.Invoke();
    EXPECT_EQ(n, 10);
}

TEST(EventTest, CopiesAreIndependent) {
    int a = 0, b = 0;
    Event<> original;
    original.Add([&] { ++a; });
    Event<> copy = original;
    copy.Add([&] { ++b; });
    original.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0) << "a listener added to the copy must not reach the original";
    copy.Clear();
    original.Invoke();
    EXPECT_EQ(a, 2);
    // Adding an event to itself must double the list once and not chase its own growth.
    original.AddAll(original);
    EXPECT_EQ(original.size(), 2u);
}

TEST(EventTest, FuncReturnsTheLastResult) {
    Func<int, int> f;
    // With no listener the result is a zero int.
    EXPECT_EQ(f.Invoke(3), 0);
    f.Add([](int v) { return v + 1; });
    f.Add([](int v) { return v * 2; });
    // Both get 3 and the second result is kept; chaining them would give 8.
    EXPECT_EQ(f.Invoke(3), 6);
}

}  // namespace

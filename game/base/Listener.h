#pragma once
#include <concepts>
#include <functional>
#include <type_traits>

#include "engine/core/Event.h"

namespace grove {

// A parameterless listener with its identity, for the callback registries: a member function of
// an object (removed again by naming the same pair) or any callable (removed by its key).
struct Listener {
    engine::ListenerKey key;
    std::function<void()> fn;

    template <class T>
    Listener(T* obj, void (T::*method)())
        : key(engine::ListenerKey::Of(obj, method)), fn([obj, method] { (obj->*method)(); }) {}

    template <class F>
    requires std::invocable<F&> &&(!std::same_as<std::remove_cvref_t<F>, Listener>)Listener(F&& callable)
        : key(engine::ListenerKey::Token()), fn(std::forward<F>(callable)) {}
};

}  // namespace grove

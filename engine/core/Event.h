#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace engine {

// Identity of one listener: an object plus a member function, or a token handed out for a lambda.
struct ListenerKey {
    const void* object = nullptr;
    std::array<unsigned char, 16> method{};
    uint64_t token = 0;

    bool operator==(const ListenerKey&) const = default;

    template <class T, class M>
    static ListenerKey Of(const T* obj, M T::*member) {
        static_assert(sizeof(member) <= 16, "member pointer too large");
        ListenerKey k;
        k.object = obj;
        std::memcpy(k.method.data(), &member, sizeof(member));
        return k;
    }
    static ListenerKey Token();
};

// Multicast delegate. Invoking works on a snapshot, so listeners may add or remove listeners
// (including themselves) while it runs; removal takes the last occurrence, as the game expects.
template <class R, class... Args>
class BasicEvent {
  public:
    using Fn = std::function<R(Args...)>;

    // A lambda or any callable: identified by the returned key.
    ListenerKey Add(Fn fn) {
        ListenerKey k = ListenerKey::Token();
        listeners_.push_back({k, std::move(fn)});
        return k;
    }
    template <class T>
    void Add(T* obj, R (T::*method)(Args...)) {
        listeners_.push_back({ListenerKey::Of(obj, method), [obj, method](Args... a) -> R {
                                  return (obj->*method)(std::forward<Args>(a)...);
                              }});
    }
    void Add(const ListenerKey& key, Fn fn) { listeners_.push_back({key, std::move(fn)}); }

    bool Remove(const ListenerKey& key) {
        for (size_t i = listeners_.size(); i-- > 0;) {
            if (listeners_[i].key == key) {
                listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }
    template <class T>
    bool Remove(T* obj, R (T::*method)(Args...)) {
        return Remove(ListenerKey::Of(obj, method));
    }
    bool Contains(const ListenerKey& key) const {
        for (const auto& l : listeners_)
            if (l.key == key) return true;
        return false;
    }
    template <class T>
    bool Contains(T* obj, R (T::*method)(Args...)) const {
        return Contains(ListenerKey::Of(obj, method));
    }

    // Appends every listener of another event (delegate combination).
    void AddAll(const BasicEvent& other) {
        for (const auto& l : other.listeners_) listeners_.push_back(l);
    }

    ListenerKey operator+=(Fn fn) { return Add(std::move(fn)); }
    bool operator-=(const ListenerKey& key) { return Remove(key); }

    // Calls every listener in order; the result is the last listener's (default when empty).
    R Invoke(Args... args) const {
        auto snapshot = listeners_;
        if constexpr (std::is_void_v<R>) {
            for (auto& l : snapshot) l.fn(args...);
        } else {
            R result{};
            for (auto& l : snapshot) result = l.fn(args...);
            return result;
        }
    }
    R operator()(Args... args) const { return Invoke(args...); }

    // Each listener on its own, so a caller can isolate failures per listener.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        auto snapshot = listeners_;
        for (auto& l : snapshot) visit(l.fn);
    }

    size_t size() const { return listeners_.size(); }
    bool empty() const { return listeners_.empty(); }
    explicit operator bool() const { return !listeners_.empty(); }
    void Clear() { listeners_.clear(); }

  private:
    struct Listener {
        ListenerKey key;
        Fn fn;
    };
    std::vector<Listener> listeners_;
};

template <class... Args>
using Event = BasicEvent<void, Args...>;

template <class R, class... Args>
using Func = BasicEvent<R, Args...>;

}  // namespace engine

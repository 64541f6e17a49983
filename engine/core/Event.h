#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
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
// The list is shared copy-on-write: invoking never allocates, a change made while the list is
// shared (during an invocation, or by a copy of the event) copies it first.
template <class R, class... Args>
class BasicEvent {
  public:
    using Fn = std::function<R(Args...)>;

    // A lambda or any callable: identified by the returned key.
    ListenerKey Add(Fn fn) {
        ListenerKey k = ListenerKey::Token();
        Mutable().push_back({k, std::move(fn)});
        return k;
    }
    template <class T>
    void Add(T* obj, R (T::*method)(Args...)) {
        Mutable().push_back({ListenerKey::Of(obj, method), [obj, method](Args... a) -> R {
                                 return (obj->*method)(std::forward<Args>(a)...);
                             }});
    }
    void Add(const ListenerKey& key, Fn fn) { Mutable().push_back({key, std::move(fn)}); }

    bool Remove(const ListenerKey& key) {
        if (!listeners_) return false;
        for (size_t i = listeners_->size(); i-- > 0;) {
            if ((*listeners_)[i].key == key) {
                List& list = Mutable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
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
        if (!listeners_) return false;
        for (const auto& l : *listeners_)
            if (l.key == key) return true;
        return false;
    }
    template <class T>
    bool Contains(T* obj, R (T::*method)(Args...)) const {
        return Contains(ListenerKey::Of(obj, method));
    }

    // Appends every listener of another event (delegate combination).
    void AddAll(const BasicEvent& other) {
        if (!other.listeners_ || other.listeners_->empty()) return;
        auto theirs = other.listeners_;  // `other` may be this event
        List& list = Mutable();
        list.insert(list.end(), theirs->begin(), theirs->end());
    }

    ListenerKey operator+=(Fn fn) { return Add(std::move(fn)); }
    bool operator-=(const ListenerKey& key) { return Remove(key); }

    // Calls every listener in order; the result is the last listener's (default when empty).
    R Invoke(Args... args) const {
        std::shared_ptr<List> snapshot = listeners_;
        if constexpr (std::is_void_v<R>) {
            if (snapshot)
                for (auto& l : *snapshot) l.fn(args...);
        } else {
            R result{};
            if (snapshot)
                for (auto& l : *snapshot) result = l.fn(args...);
            return result;
        }
    }
    R operator()(Args... args) const { return Invoke(args...); }

    // Each listener on its own, so a caller can isolate failures per listener.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        std::shared_ptr<List> snapshot = listeners_;
        if (snapshot)
            for (auto& l : *snapshot) visit(l.fn);
    }

    size_t size() const { return listeners_ ? listeners_->size() : 0; }
    bool empty() const { return size() == 0; }
    explicit operator bool() const { return !empty(); }
    void Clear() { listeners_.reset(); }

  private:
    struct Listener {
        ListenerKey key;
        Fn fn;
    };
    using List = std::vector<Listener>;
    List& Mutable() {
        if (!listeners_)
            listeners_ = std::make_shared<List>();
        else if (listeners_.use_count() > 1)
            listeners_ = std::make_shared<List>(*listeners_);
        return *listeners_;
    }
    std::shared_ptr<List> listeners_;
};

template <class... Args>
using Event = BasicEvent<void, Args...>;

template <class R, class... Args>
using Func = BasicEvent<R, Args...>;

}  // namespace engine

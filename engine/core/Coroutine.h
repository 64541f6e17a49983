#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class AsyncOperation;

// What a suspended routine waits for.
struct CoroutineWait {
    enum class Kind { Frame, Scaled, Realtime, Until };
    Kind kind = Kind::Frame;
    double until = 0;
    std::function<bool()> predicate;
    int frame = 0;  // frame in which the wait began; nothing resumes in that same frame
};

struct NextFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};
WaitUntil WaitFor(const AsyncOperation& op);

// A routine that runs across frames. Start it with Behaviour::StartCoroutine (or
// Coroutines::Start); it runs at once up to its first co_await.
class [[nodiscard]] Coroutine {
  public:
    struct promise_type {
        CoroutineWait wait;
        std::exception_ptr error;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        // Waits until a nested routine has finished; the nested one runs under the same owner.
        std::suspend_always await_transform(Coroutine&& child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    ~Coroutine() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

  private:
    Handle handle_;
};

}  // namespace engine

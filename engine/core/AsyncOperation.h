/*
 * A copyable handle on shared completion state: copies point at the same State, so a change made
 * through state() shows in each of them.
 */
#pragma once
#include <functional>
#include <memory>

namespace engine {

// Handle of work that finishes after the frame (scene loads).
class AsyncOperation {
  public:
    bool isDone() const { return state_->done; }
    bool failed() const { return state_->failed; }
    float progress() const { return state_->done ? 1.0f : 0.0f; }
    // Calls fn at once when the work is already done; otherwise fn is only queued in completed.
    void OnCompleted(std::function<void()> fn) {
        if (state_->done)
            fn();
        else
            state_->completed.push_back(std::move(fn));
    }

    struct State {
        bool done = false;
        bool failed = false;
        std::vector<std::function<void()>> completed;
    };
    AsyncOperation() : state_(std::make_shared<State>()) {}
    std::shared_ptr<State> state() const { return state_; }

  private:
    std::shared_ptr<State> state_;
};

}  // namespace engine

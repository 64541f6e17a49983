#pragma once
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/Event.h"
#include "game/base/Singleton.h"

namespace grove {

// Short timers on game time, stepped in the fixed step (so they stand still while the time
// scale is 0). One-shot or repeating; a repeating timer keeps its grid and fires once for every
// point of its schedule that a long step passed.
class TimerManager : public Singleton<TimerManager> {
  public:
    ENGINE_CLONEABLE(TimerManager)
    TimerManager() = default;
    TimerManager(const TimerManager& other) : Singleton(other) {}

    class TimerHandler {
      public:
        double time = 0;
        float repeatRate = 0;
        bool repeat = false;
        // The callables of the callback, each bound with its arguments.
        std::vector<std::function<void()>> method;
        // Timers with the same tag are killed together.
        const void* id = nullptr;
        int index = 0;

        void Clear() {
            method.clear();
            id = nullptr;
        }
        TimerHandler& SetId(const void* tag) {
            id = tag;
            return *this;
        }

      private:
        friend class TimerManager;
        bool active_ = false;
    };

    // A callback of any ED_* shape with its arguments; null when the callback is empty.
    template <class... P, class... A>
    TimerHandler* DoTime(float time, const engine::Event<P...>& method, A&&... args) {
        return Create(time, 0, Bind(method, std::forward<A>(args)...));
    }
    template <class... P, class... A>
    TimerHandler* DoTime(float time, float repeatRate, const engine::Event<P...>& method, A&&... args) {
        return Create(time, repeatRate, Bind(method, std::forward<A>(args)...));
    }
    TimerHandler* Create(float time, float repeatRate, std::vector<std::function<void()>> method);

    void DoKill(int index);
    void DoKill(const void* id);
    void ClearAllTimer();
    // One step: fires every timer that is due at the current game time.
    void AdvanceTime();

    size_t activeCount() const { return _handlers.size(); }
    size_t pooledCount() const { return _pool.size(); }

    void FixedUpdate() override { AdvanceTime(); }

  private:
    template <class... P, class... A>
    static std::vector<std::function<void()>> Bind(const engine::Event<P...>& method, A&&... args) {
        static_assert(sizeof...(P) == sizeof...(A),
                      "a timer's arguments must match its callback's parameters");
        std::vector<std::function<void()>> bound;
        auto saved = std::make_shared<std::tuple<std::decay_t<A>...>>(std::forward<A>(args)...);
        method.ForEach([&](const std::function<void(P...)>& fn) {
            bound.push_back([fn, saved] { std::apply(fn, *saved); });
        });
        return bound;
    }
    void Kill(TimerHandler* handler);
    void RemoveAt(size_t position);
    // Runs each callable on its own; false when one threw (the timer is then killed).
    bool Fire(std::vector<std::function<void()>> calls, const void* id, int index, const char* warning);

    std::vector<std::unique_ptr<TimerHandler>> _pool;
    std::vector<std::unique_ptr<TimerHandler>> _handlers;
    int i_TimerId = 0;
    // Position of the walk in _handlers while a step runs, so removals keep it in place.
    std::ptrdiff_t walk_ = -1;
    bool walking_ = false;
};

}  // namespace grove

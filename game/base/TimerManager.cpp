/*
 * Runs timers off one list and recycles their records through a pool. Create fills a record and
 * appends it, AdvanceTime walks the list in the fixed step and hands due callables to Fire, and
 * RemoveAt returns a record to the pool. Callbacks may create or kill timers in the middle of the
 * walk, so RemoveAt corrects walk_, and a killed record is pooled rather than freed, which keeps
 * AdvanceTime's pointer valid.
 */
#include "game/base/TimerManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace grove {

TimerManager::TimerHandler* TimerManager::Create(float time, float repeatRate,
                                                 std::vector<std::function<void()>> method) {
    if (method.empty()) return nullptr;
    std::unique_ptr<TimerHandler> handler;
    if (!_pool.empty()) {
        handler = std::move(_pool.back());
        _pool.pop_back();
    } else {
        handler = std::make_unique<TimerHandler>();
    }
    handler->repeatRate = repeatRate;
    handler->repeat = repeatRate > 0;
    handler->method = std::move(method);
    handler->id = nullptr;
    // The index is new for each use of a record, so it tells a reused record from the timer that
    // held it before.
    handler->index = i_TimerId;
    handler->time = engine::Time::timeAsDouble() + time;
    handler->active_ = true;
    TimerHandler* raw = handler.get();
    _handlers.push_back(std::move(handler));
    ++i_TimerId;
    return raw;
}

void TimerManager::RemoveAt(size_t position) {
    std::unique_ptr<TimerHandler> handler = std::move(_handlers[position]);
    _handlers.erase(_handlers.begin() + static_cast<std::ptrdiff_t>(position));
    // At walk_ 3, removing position 1 or 3 sets it to 2, and the loop's increment lands on the
    // entry that moved into 3.
    if (walking_ && static_cast<std::ptrdiff_t>(position) <= walk_) --walk_;
    handler->Clear();
    handler->active_ = false;
    _pool.push_back(std::move(handler));
}

void TimerManager::DoKill(int index) {
    for (size_t i = 0; i < _handlers.size(); ++i) {
        if (_handlers[i]->index == index) {
            RemoveAt(i);
            return;
        }
    }
}

void TimerManager::DoKill(const void* id) {
    // Untagged timers hold a null id, so a null tag would match them all.
    if (!id) return;
    for (size_t i = _handlers.size(); i-- > 0;)
        if (_handlers[i]->id == id) RemoveAt(i);
}

void TimerManager::ClearAllTimer() {
    for (size_t i = _handlers.size(); i-- > 0;) RemoveAt(i);
}

// Takes the callables by value since a kill clears the timer's own vector; after a throw the
// remaining ones still run.
bool TimerManager::Fire(std::vector<std::function<void()>> calls, const void* id, int index,
                        const char* warning) {
    bool ok = true;
    for (auto& call : calls) {
        try {
            call();
        } catch (const std::exception& e) {
            ok = false;
            id ? DoKill(id) : DoKill(index);
            engine::Log::Warning(std::string(warning) + " " + e.what());
        } catch (...) {
            ok = false;
            id ? DoKill(id) : DoKill(index);
            engine::Log::Warning(warning);
        }
    }
    return ok;
}

void TimerManager::AdvanceTime() {
    // A callback that steps the timers again would walk the list twice at once.
    if (walking_) return;
    const double now = engine::Time::timeAsDouble();
    walking_ = true;
    for (walk_ = 0; walk_ < static_cast<std::ptrdiff_t>(_handlers.size()); ++walk_) {
        TimerHandler* handler = _handlers[static_cast<size_t>(walk_)].get();
        if (now < handler->time) continue;
        // The callables are copied: a callable may kill the timer, and its record be reused.
        const void* id = handler->id;
        const int index = handler->index;
        if (handler->repeat) {
            while (true) {
                double next = handler->time + handler->repeatRate;
                // A period too small to move the schedule fires once per step, never for ever.
                bool stuck = next <= handler->time;
                // Due at 1.0 with a period of 0.5 and now at 2.2, the timer fires three times, for
                // 1.0, 1.5 and 2.0, and is left at 2.5.
                handler->time = next;
                if (!Fire(handler->method, id, index, "回调一个循环错误")) break;
                // The callables may have killed this timer (active_ is false), or its record may
                // already serve another one (the index differs).
                if (!handler->active_ || handler->index != index || stuck || now < handler->time) break;
            }
        } else {
            std::vector<std::function<void()>> calls = handler->method;
            // Killed first, so a timer that the callables start under the same tag is not caught
            // by this kill. A tag takes the other timers that share it along.
            id ? DoKill(id) : DoKill(index);
            Fire(std::move(calls), id, index, "回调一个错误");
        }
    }
    walking_ = false;
    walk_ = -1;
}

}  // namespace grove

#pragma once
#include <cstdint>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class Behaviour;
using CoroutineId = uint64_t;

// The scheduler of running routines; the frame loop steps it once per frame after Update.
class Coroutines {
  public:
    // Runs the routine up to its first wait. A routine with an owner stops when the owner is
    // destroyed or its object deactivated. Returns 0 when the routine finished at once.
    static CoroutineId Start(Coroutine routine, Behaviour* owner = nullptr);
    static void Stop(CoroutineId id);
    static void StopAll(const Behaviour* owner);
    static bool IsRunning(CoroutineId id);
    static void Step();
    static void Clear();
    static size_t Count();

  private:
    friend struct Coroutine::promise_type;
    static CoroutineId StartChild(Coroutine child);
};

}  // namespace engine

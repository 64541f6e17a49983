#pragma once

namespace engine {

// Forgets every process-wide engine state, in the order that keeps it sound: the scenes and their
// objects first, then coroutines, the world's lists, the registered statics, the clocks and input;
// focus comes back. The frame loop's hooks stay with whoever installed them.
void ResetEngineState();

}  // namespace engine

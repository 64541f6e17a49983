/*
 * Resets the engine's shared state by calling each subsystem in a fixed order.
 */
#include "engine/loop/EngineState.h"

#include "engine/core/Coroutines.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/SceneManager.h"

namespace engine {

void ResetEngineState() {
    SceneManager::Reset();
    Coroutines::Clear();
    World::Reset();
    Statics::ResetAll();
    Time::Reset();
    Input::Reset();
    // SetFocus broadcasts only a change, so nothing is sent if the focus flag is already true.
    FrameLoop::SetFocus(true);
}

}  // namespace engine

#pragma once
#include "engine/core/Event.h"

namespace grove {

// The desktop stand-in for the publisher SDK: after Initialize it reports ready (and loaded)
// once a short real-time delay has passed, like a quick network start.
class PublisherSdk {
  public:
    static void Initialize();
    static bool initialized();
    static engine::Event<>& onReady();
    static engine::Event<>& onLoaded();
    static void LevelStarted(int level);
    static void LevelCompleted(long long level);
    static void LevelFailed(long long level);
    // Real seconds between Initialize and the ready report.
    static void SetReadyDelay(float seconds);
    // Never report ready (to exercise the start-up time-out).
    static void SetNeverReady(bool never);
};

}  // namespace grove

/*
 * Plays the SDK's start-up on a timer: Initialize starts a coroutine that waits, then raises the
 * ready event and the loaded event in that order. Delay, flags, events and the coroutine's id
 * share one state object. The delay and the never-ready flag are read once, inside Initialize, so
 * they must be set before it. The level calls are just logged.
 */
#include "game/services/PublisherSdk.h"

#include <string>

#include "engine/core/Coroutines.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace grove {
namespace {

struct SdkState {
    engine::Event<> ready;
    engine::Event<> loaded;
    bool initialized = false;
    float delay = 0.25f;
    bool never = false;
    engine::CoroutineId routine = 0;
};

SdkState& S() {
    static SdkState s;
    static bool registered = false;
    if (!registered) {
        registered = true;
        // The coroutine is stopped while its id is still known; left running, it would raise
        // events on the fresh state.
        engine::Statics::OnReset([] {
            engine::Coroutines::Stop(s.routine);
            s = SdkState{};
        });
    }
    return s;
}

engine::Coroutine ReportReady(float delay) {
    co_await engine::WaitForSecondsRealtime{delay};
    engine::Log::Info("PublisherSdk ready");
    S().ready.Invoke();
    S().loaded.Invoke();
}

}  // namespace

void PublisherSdk::Initialize() {
    SdkState& s = S();
    // Further calls do nothing, so the events are not raised twice.
    if (s.initialized) return;
    s.initialized = true;
    engine::Log::Info("PublisherSdk initialize");
    if (!s.never) s.routine = engine::Coroutines::Start(ReportReady(s.delay));
}

// True from the call of Initialize on, even while the ready report is still pending.
bool PublisherSdk::initialized() {
    return S().initialized;
}
engine::Event<>& PublisherSdk::onReady() {
    return S().ready;
}
engine::Event<>& PublisherSdk::onLoaded() {
    return S().loaded;
}
void PublisherSdk::SetReadyDelay(float seconds) {
    S().delay = seconds;
}
void PublisherSdk::SetNeverReady(bool never) {
    S().never = never;
}

void PublisherSdk::LevelStarted(int level) {
    engine::Log::Info("PublisherSdk level started " + std::to_string(level));
}
void PublisherSdk::LevelCompleted(long long level) {
    engine::Log::Info("PublisherSdk level completed " + std::to_string(level));
}
void PublisherSdk::LevelFailed(long long level) {
    engine::Log::Info("PublisherSdk level failed " + std::to_string(level));
}

}  // namespace grove

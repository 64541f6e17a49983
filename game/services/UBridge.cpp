/*
 * Logs each bridge call and gives the caller's own answer back. Calls that show an ad also
 * schedule the messages a device would send, which reach the current facade through SendMessage.
 * Two switches steer this: one decides whether rewarded videos exist and complete, the other
 * whether replies are sent at all.
 */
#include "game/services/UBridge.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/tween/Tweens.h"
#include "game/services/OrbApplication.h"

namespace grove {
namespace {

// A setting of the run, like the command line it comes from.
bool& DesktopVideos() {
    static bool on = false;
    return on;
}

// Unlike the video switch, this one returns to on when the engine resets its statics.
bool& DesktopReplies() {
    static bool on = true;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] { on = true; });
    }
    return on;
}

// Trace("Share", {"a", "b"}) logs "UBridge.Share(a, b)".
void Trace(const std::string& method, const std::vector<std::string>& args) {
    std::string line = std::string("UBridge.") + method + "(";
    for (size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + args[i];
    engine::Log::Info(line + ")");
}

// The device answers an ad call later, as messages to the facade's object; on the desktop the
// "ad" is over a moment after it was shown (real time: the game stands still meanwhile).
void Reply(float after, std::vector<std::string> messages, std::string tag) {
    // The facade is looked up anew for each message when the delay ends, so messages are dropped
    // if none exists by then.
    engine::Tweens::DelayedCall(after, [messages = std::move(messages), tag = std::move(tag)] {
        for (const std::string& message : messages)
            if (OrbApplication* facade = OrbApplication::Current()) facade->SendMessage(message, tag);
    }).SetUpdate(true);
}

// The first argument is taken as the ad's tag and sent back with each message. A rewarded video
// reports shown, then after 0.1 seconds completed or failed, then hidden; the outcome is fixed
// when the call is made, not when the reply fires.
void ReplyToAdCall(const std::string& method, const std::vector<std::string>& args) {
    if (!DesktopReplies()) return;
    std::string tag = args.empty() ? "" : args[0];
    if (method == "ShowIncentivizedAdForTag") {
        Reply(0.0f, {"callback_didShowAdWithTag"}, tag);
        Reply(0.1f,
              {DesktopVideos() ? "callback_didCompleteAdWithTag" : "callback_didFailToCompleteAdWithTag",
               "callback_didHideAdWithTag"},
              tag);
    } else if (method == "ShowInterstitialAdForTag" || method == "ShowStaticInterstitialAdForTag") {
        Reply(0.0f, {"callback_didShowAdWithTag"}, tag);
        Reply(0.1f, {"callback_didHideAdWithTag"}, tag);
    }
}

}  // namespace

void UBridge::SetDesktopVideos(bool on) {
    DesktopVideos() = on;
}

void UBridge::SetDesktopReplies(bool on) {
    DesktopReplies() = on;
}

void UBridge::Call(const std::string& method, const std::vector<std::string>& args) {
    Trace(method, args);
    ReplyToAdCall(method, args);
}

bool UBridge::CallBool(const std::string& method, bool answer, const std::vector<std::string>& args) {
    Trace(method, args);
    // Here the video switch overrides the caller's answer, so availability agrees with how a shown
    // video ends.
    if (method == "IsIncentivizedAdAvailableForTag") return DesktopVideos();
    return answer;
}

std::string UBridge::CallString(const std::string& method, const std::string& answer,
                                const std::vector<std::string>& args) {
    Trace(method, args);
    return answer;
}

int UBridge::CallInt(const std::string& method, int answer, const std::vector<std::string>& args) {
    Trace(method, args);
    return answer;
}

}  // namespace grove

#pragma once
#include <string>
#include <vector>

namespace grove {

// Static calls by name into the device's bridge class "com.orbgame.UBridge", arguments as texts
// in the order the Java method takes them. `answer` is what the caller gets when the device side
// gives nothing back. This file is the interface; UBridge.cpp is the desktop side, which logs
// every call, answers with `answer` and plays the device's replies to the ad calls. An Android
// build replaces UBridge.cpp with one that calls through JNI (docs/android.md).
class UBridge {
  public:
    static constexpr const char* kClassName = "com.orbgame.UBridge";

    static void Call(const std::string& method, const std::vector<std::string>& args = {});
    static bool CallBool(const std::string& method, bool answer, const std::vector<std::string>& args = {});
    static std::string CallString(const std::string& method, const std::string& answer,
                                  const std::vector<std::string>& args = {});
    static int CallInt(const std::string& method, int answer, const std::vector<std::string>& args = {});

    // Desktop (--fake-ads): rewarded videos are available and end with their reward; without,
    // none is available and one shown anyway ends unfinished.
    static void SetDesktopVideos(bool on);
    // Desktop: off, the ad calls get no replies (a test then plays the device side itself).
    static void SetDesktopReplies(bool on);
};

}  // namespace grove

#pragma once
#include <string>
#include <vector>

namespace grove {

// The desktop stand-in for the Java bridge class "com.orbgame.UBridge": every static call is
// logged with its arguments and answers with the given default, as if the method existed.
class UBridge {
  public:
    static constexpr const char* kClassName = "com.orbgame.UBridge";

    static void Call(const std::string& method, const std::vector<std::string>& args = {});
    static bool CallBool(const std::string& method, bool answer, const std::vector<std::string>& args = {});
    static std::string CallString(const std::string& method, const std::string& answer,
                                  const std::vector<std::string>& args = {});
    static int CallInt(const std::string& method, int answer, const std::vector<std::string>& args = {});
};

}  // namespace grove

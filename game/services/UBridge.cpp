#include "game/services/UBridge.h"

#include "engine/core/Log.h"

namespace grove {
namespace {
void Trace(const std::string& method, const std::vector<std::string>& args) {
    std::string line = std::string("UBridge.") + method + "(";
    for (size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + args[i];
    engine::Log::Info(line + ")");
}
}  // namespace

void UBridge::Call(const std::string& method, const std::vector<std::string>& args) {
    Trace(method, args);
}

bool UBridge::CallBool(const std::string& method, bool answer, const std::vector<std::string>& args) {
    Trace(method, args);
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

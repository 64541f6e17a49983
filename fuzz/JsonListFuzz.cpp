// The JSON loaders: any stored text under a list key, a record key and the gold key.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/base/SKUtilsStore.h"
#include "game/base/TimeManager.h"
#include "game/save/LargeNumberController.h"

namespace {

struct Record {
    std::string name;
    int count = 0;
    double weight = 0;
    std::vector<int> items;
};
// A key missing from the JSON takes its value from a default Record instead of throwing; a value
// of the wrong type still throws.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Record, name, count, weight, items)

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace SKUtils = grove::SKUtils;
    // Built with the length, so zero bytes inside the input are kept.
    std::string text(reinterpret_cast<const char*>(data), size);
    // The loaders below all read this one text, whatever shape each expects.
    grove::GamePlayerPrefs::SetString("L", text);

    for (auto& h : SKUtils::JsonLoadList<grove::TimeManager::TimeHandler>("L")) h.LoadTime();
    auto records = SKUtils::JsonLoadList<Record>("L");
    SKUtils::JsonLoadList<double>("L");
    SKUtils::JsonLoad<Record>("L");
    grove::LargeNumberController::PlayerPrefsGet("L");

    // What was read saves and reads back the same.
    SKUtils::JsonSave("R", records);
    auto again = SKUtils::JsonLoadList<Record>("R");
    // Compares only the number of records, not their fields; the trap makes the fuzzer report the
    // input.
    if (again.size() != records.size()) __builtin_trap();

    // With exceptions off, bad text gives a discarded value, so the getters below are tried on
    // that too.
    auto json = nlohmann::json::parse(text, nullptr, false);
    SKUtils::JsonTryGetData<int>(json, "count", -1);
    SKUtils::JsonTryGetData<double>(json, "weight", -1);
    SKUtils::JsonTryGetData<std::string>(json, "name", "");
    return 0;
}

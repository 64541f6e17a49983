// The loaders of saved lists on lists of any length: the input gives an element count and the
// text of one element, repeated into {"List": [...]} under each list key of the save. Each loader
// keeps at most what the game can hold, whatever the count.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "game/base/SKUtilsStore.h"
#include "game/base/TimeManager.h"
#include "game/config/TaskAwardData.h"
#include "game/config/TaskData.h"
#include "game/goals/ClaimPanel.h"
#include "game/world/MapManager.h"

namespace {

template <class T>
void Load(const char* key, size_t limit) {
    auto list = grove::SKUtils::JsonLoadList<T>(key, limit);
    if (list.size() > limit) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    return 0;
}

// Input: two bytes of element count (up to 65535), then the element's JSON text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    size_t count = static_cast<size_t>(data[0]) << 8 | data[1];
    std::string element(reinterpret_cast<const char*>(data + 2), size - 2);
    std::string text = "{\"List\":[";
    for (size_t i = 0; i < count; ++i) {
        if (i) text += ',';
        text += element;
    }
    text += "]}";
    for (const char* key : {grove::MapManager::str_SaveTreeData, "TaskDatas", grove::TimeManager::str_JsonKey,
                            grove::ClaimPanel::CLAIMAWARD})
        grove::GamePlayerPrefs::SetString(key, text);

    Load<grove::MapManager::SaveData>(grove::MapManager::str_SaveTreeData,
                                      grove::MapManager::kMaxSavedRecords);
    Load<grove::TaskData>("TaskDatas", 4);
    Load<grove::TimeManager::TimeHandler>(grove::TimeManager::str_JsonKey, grove::TimeManager::kMaxTimers);
    Load<grove::TaskAwardData>(grove::ClaimPanel::CLAIMAWARD, grove::ClaimPanel::kMaxAwards);
    return 0;
}

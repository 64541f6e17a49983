// The table loader on arbitrary text: the input is cut at 0x01 bytes into the texts of the
// tables (in the loader's order), so references between tables are exercised too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "game/config/ConfigManager.h"
#include "game/config/Tables.h"
#include "game/services/OrbUtils.h"

namespace {

// Touches every record so that each parsed field is read.
template <class T>
size_t Walk() {
    size_t n = 0;
    for (const auto& record : T::Dic()) {
        n += record->key.size();
        if (T::Tem(record->key) == nullptr) __builtin_trap();  // a kept key is always found
        n += T::Lis(record->key).size();
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    grove::OrbUtils::SetLanguage("english");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    grove::Tables::ForEach([&]<class T>() {
        size_t end = input.find('\x01', start);
        std::string_view part = start <= input.size() ? input.substr(start, end - start) : std::string_view{};
        engine::Resources::RegisterText(grove::ConfigManager::ResourcePath(T::kName), std::string(part));
        start = end == std::string_view::npos ? input.size() + 1 : end + 1;
    });
    grove::ConfigManager::Reset();

    size_t n = 0;
    grove::Tables::ForEach([&]<class T>() { n += Walk<T>(); });
    for (const auto& tree : grove::TreeTemplate::Dic()) n += static_cast<size_t>(tree->RandomAngle() != 0);
    for (const auto& level : grove::PlayerLevelTemplate::Dic()) n += level->EquipTemplates().size();
    return n == static_cast<size_t>(-1);
}

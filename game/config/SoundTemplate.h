#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/CsvTemplate.h"

namespace grove {

// One row per sound key.
struct SoundTemplate : CsvTemplate<SoundTemplate> {
    static constexpr std::string_view kName = "SoundTemplate";
    static constexpr size_t kColumns = 5;

    std::string ClipPath;  // resource path of the clip
    float Delay = 0;       // seconds
    float volume = 0;
    bool IsLoop = false;

    void Read(const TableRow& row);
};

}  // namespace grove

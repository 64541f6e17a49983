#include "game/audio/SoundManager.h"

#include "engine/core/Log.h"

namespace grove {

void SoundManager::PlayBackground(const std::string& key, float volume) {
    backgroundKey_ = key;
    engine::Log::Info("Background music \"" + key + "\" at volume " + std::to_string(volume));
}

}  // namespace grove

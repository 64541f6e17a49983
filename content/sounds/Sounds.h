#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace grove::content {

// Synthesised clips for every sound key the game plays, registered as "Audio/<key>".
void RegisterSounds();

// The keys that have a clip, and one clip by key (null for an unknown key).
const std::vector<std::string>& SoundKeys();
std::shared_ptr<engine::AudioClip> MakeSound(const std::string& key);

}  // namespace grove::content

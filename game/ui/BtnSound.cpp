/*
 * Reads and flips the effect mute flag in SoundManager, so the button stores nothing.
 */
#include "game/ui/BtnSound.h"

#include "game/audio/SoundManager.h"

namespace grove {

bool BtnSound::ShowsOpen() const {
    return !SoundManager::IsSoundEffectMute();
}

void BtnSound::Toggle() {
    SoundManager::SetIsSoundEffectMute(!SoundManager::IsSoundEffectMute());
}

}  // namespace grove

/*
 * Keeps no state of its own: SoundManager's background mute flag is read on each query, and a
 * toggle writes back its opposite.
 */
#include "game/ui/BtnMusic.h"

#include "game/audio/SoundManager.h"

namespace grove {

bool BtnMusic::IsOpenMusicEffect() {
    return !SoundManager::IsBackgroundMute();
}

void BtnMusic::SetIsOpenMusicEffect(bool) {
    SoundManager::SetIsBackgroundMute(!SoundManager::IsBackgroundMute());
}

bool BtnMusic::ShowsOpen() const {
    return SoundManager::IsBackgroundMute();
}

void BtnMusic::Toggle() {
    SetIsOpenMusicEffect(true);
}

}  // namespace grove

/*
 * Keeps the carried materials as counts in the PropCount records, so the object itself holds no
 * stock. Adding also advances the daily harvest task, while spending checks the balance first.
 */
#include "game/world/PlayerUpwardProp.h"

#include "game/audio/SoundManager.h"
#include "game/base/SKUtils.h"
#include "game/rules/TaskProgress.h"
#include "game/save/Archives.h"

namespace grove {

void PlayerUpwardProp::Awake() {
    Instance = this;
}

int PlayerUpwardProp::GetBranchTypeCount(BranchType branchType) {
    return Archives::GetArchiveCount(ArchivesType::PropCount, EnumName(branchType), 0);
}

void PlayerUpwardProp::AddToUpward(BranchType branchType, int count) {
    // The interval limits only the sound; the task progress and the count below are updated on
    // every call.
    if (SKUtils::CanClick("AddToUpward", kSoundInterval))
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect("branch_get");
    TaskProgress::AddTaskProgress(TaskDailiesType::HarvestMaterials, count);
    Archives::AddArchiveCount(ArchivesType::PropCount, EnumName(branchType), count, "null");
}

bool PlayerUpwardProp::ExpendBranchTypeCount(BranchType branchType, int i_needCount) {
    // A negative need would add to the stack.
    if (i_needCount < 0 || GetBranchTypeCount(branchType) < i_needCount) return false;
    // Reached only when the stock covers the need: 5 carried and 5 needed passes and leaves 0.
    Archives::ExpendArchiveItem(ArchivesType::PropCount, EnumName(branchType), i_needCount, "null");
    return true;
}

}  // namespace grove

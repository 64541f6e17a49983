#include "game/rules/TaskProgress.h"

#include <map>

#include "engine/core/Statics.h"

namespace grove {
namespace {
std::map<TaskDailiesType, int>& Reported() {
    static std::map<TaskDailiesType, int> reported;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] { reported.clear(); });
    }
    return reported;
}
}  // namespace

void TaskProgress::AddTaskProgress(TaskDailiesType type, int count) {
    Reported()[type] += count;
}
int TaskProgress::ReportedProgress(TaskDailiesType type) {
    return Reported()[type];
}

}  // namespace grove

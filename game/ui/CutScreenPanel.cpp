/*
 * Queues callbacks until the animation reaches its event: CutScreen adds to ActionEvent and fires
 * the trigger, and DoCallback empties the queue.
 */
#include "game/ui/CutScreenPanel.h"

#include "engine/anim/Animator.h"
#include "game/ui/AnimatorEvent.h"

namespace grove {

void CutScreenPanel::SuperOnAwake() {
    Instance = this;
    an = animatorComponent();
    if (AnimatorEvent* events = animatorEvent())
        events->SetCallBackEvent("DoCallback", [this] { DoCallback(); });
}

void CutScreenPanel::CutScreen(std::function<void()> callback) {
    if (callback) ActionEvent += std::move(callback);
    if (engine::Animator* a = an.get()) a->SetTrigger("t_cut");
}

void CutScreenPanel::DoCallback() {
    if (!ActionEvent) return;
    // Copied and cleared before the call, so a cut requested by a callback queues for the next
    // event.
    ED_Void pending = ActionEvent;
    ActionEvent.Clear();
    pending.Invoke();
}

void CutScreenPanel::RemapRefs(const engine::CloneMap& map) {
    UITool::RemapRefs(map);
    map.Remap(an);
}

}  // namespace grove

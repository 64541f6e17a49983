/*
 * Runs a scene change under a cover: fade in, load the blank scene, load NextScene, fade out, then
 * destroy the cover. Each step starts when the one before it completes, beginning in Awake.
 * DontDestroyOnLoad carries the object through both Single loads, and Loading stays true until the
 * end, so GotoScene ignores requests made meanwhile.
 */
#include "game/app/LoadingSceneFade.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/base/Delegates.h"
#include "game/base/TimerManager.h"
#include "game/services/OrbUtils.h"

namespace grove {

void LoadingSceneFade::Awake() {
    RegisterReset();
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    // Must come before Enter, because Fade reads the image found here.
    Init();
    Enter([this] { StartCoroutine(LoadNextSceneAsync()); });
}

void LoadingSceneFade::Init() {
    image = OrbUtils::FindComponent<engine::CanvasGroup>(gameObject(), "an");
}

void LoadingSceneFade::Fade(float to, std::function<void()> callback) {
    engine::CanvasGroup* group = image.get();
    if (!group) {
        // Without a cover the change still has to happen.
        engine::Log::Warning("LoadingSceneFade: no canvas group \"an\"; changing scene without a fade");
        if (callback) callback();
        return;
    }
    // The tween callbacks hold a Ref, so a group destroyed in mid-fade is skipped rather than
    // dereferenced.
    engine::Ref<engine::CanvasGroup> ref(group);
    engine::Tweens::Fade([ref] { return ref ? ref->alpha : 0.0f; },
                         [ref](float a) {
                             if (ref) ref->alpha = a;
                         },
                         to, kFadeSeconds, group)
        .SetUpdate(true)
        .OnComplete(std::move(callback));
}

void LoadingSceneFade::Enter(std::function<void()> callback) {
    Fade(1.0f, std::move(callback));
}
void LoadingSceneFade::Exit(std::function<void()> callback) {
    Fade(0.0f, std::move(callback));
}

engine::Coroutine LoadingSceneFade::LoadNextSceneAsync() {
    auto blank = engine::SceneManager::LoadSceneAsync(kBlankScene, engine::LoadSceneMode::Single);
    co_await engine::WaitFor(blank);
    // NextScene cannot have changed during the wait, since GotoScene returns early while Loading
    // is true.
    auto next = engine::SceneManager::LoadSceneAsync(NextScene, engine::LoadSceneMode::Single);
    co_await engine::WaitFor(next);
    Exit([this] {
        engine::Ref<engine::GameObject> self(gameObject());
        ED_Void done;
        // Captures self rather than this because it may run later from the timer; Loading is
        // cleared even if the object is already gone.
        done.Add([self] {
            if (self) engine::World::DestroyImmediate(self.get());
            Loading = false;
        });
        if (TimerManager* timers = TimerManager::Instance())
            timers->DoTime(kRemoveDelay, done);
        else
            done.Invoke();
    });
}

}  // namespace grove

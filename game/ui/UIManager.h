#pragma once
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "game/base/PoolManager.h"
#include "game/base/Singleton.h"
#include "game/ui/UITool.h"

namespace grove {

// Opens and closes every panel: the panel is made from its resource under its layer, its "@"
// texts and images are localised, the caller configures it before its first frame, and one of
// the transitions runs while a full-screen mask swallows touches.
class UIManager : public Singleton<UIManager> {
  public:
    ENGINE_CLONEABLE(UIManager)

    using OpenType = UITool::OpenType;
    using CloseType = UITool::CloseType;

    // The mask counts down in steps of this many seconds of game time.
    static constexpr float kMaskStep = 0.05f;

    engine::Ref<engine::GameObject> go_ScreenMask;
    float f_MaskTime = 0;

    // `callback` runs after the panel's SuperOnAwake and before its SuperOnStart; `tweencallback`
    // when the opening transition is over. T is a UITool, or any behaviour opened with None.
    template <class T>
    T* Open(const std::string& path, engine::Transform* parent, std::function<void(T*)> callback = {},
            OpenType type = OpenType::None, float duration = 0.3f,
            engine::Ease ease = engine::Ease::InOutSine, std::function<void(T*)> tweencallback = {},
            float delay = 0) {
        engine::GameObject* go = CreatePanelObject(path, parent);
        if (!go) return nullptr;
        T* panel = go->GetComponent<T>();
        if (!panel) panel = go->AddComponent<T>();
        if (callback) callback(panel);
        if constexpr (std::is_base_of_v<UITool, T>) {
            std::function<void()> done;
            if (tweencallback) {
                engine::Ref<T> self(panel);
                done = [self, tweencallback] {
                    if (T* p = self.get()) tweencallback(p);
                };
            }
            duration = panel->StartOpen(type, duration, ease, std::move(done), delay);
        }
        if (duration != 0) ShowMaskTime(duration);
        return panel;
    }

    void Close(UITool* t, CloseType type = CloseType::None, std::function<void()> tweencallback = {},
               float duration = 0.3f, engine::Ease ease = engine::Ease::Linear, float delay = 0);

    // Shows the mask for at least `time` seconds (the longest request wins while it is up).
    void ShowMaskTime(float time);
    void UpdateMaskTime();
    bool maskRunning() const { return maskRunning_; }

    // Texts and images named "@key": the string table's text, and the game-atlas sprite that the
    // text names. Names that are no key stay as authored.
    static void Localise(engine::GameObject* root);

    void Awake() override;

  private:
    engine::GameObject* CreatePanelObject(const std::string& path, engine::Transform* parent);
    engine::GameObject* FindMask();
    bool maskRunning_ = false;
};

}  // namespace grove

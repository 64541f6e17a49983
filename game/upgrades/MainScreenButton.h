#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "game/base/CommonInheritTool.h"
#include "game/ui/UIManager.h"

namespace grove {

// A main-screen button that opens a window: the click unbinds itself while the window is open
// and is bound again when the window closes, so a window cannot be opened twice.
class MainScreenButton : public CommonInheritTool {
  public:
    engine::Ref<engine::Button> btn_self;

    virtual void OnClickSelf() = 0;
    void OnClosePanel();
    void RemapRefs(const engine::CloneMap& map) override;

  protected:
    MainScreenButton() = default;
    MainScreenButton(const MainScreenButton& other) = default;

    void BindClick();
    // Removes every click listener and opens the window under "UICanva/Canvas_Open" with the
    // pop-up opening; the click comes back with the window's close. Null (click bound again)
    // when the window cannot be made.
    template <class T>
    T* OpenWindow(const std::string& path) {
        UnbindClick();
        UIManager* ui = UIManager::Instance();
        engine::Transform* layer = WindowLayer();
        T* panel = ui && layer ? ui->Open<T>(path, layer, {}, UIManager::OpenType::Popup, 0.3f) : nullptr;
        if (!panel) {
            BindClick();
            return nullptr;
        }
        engine::Ref<MainScreenButton> self(this);
        panel->ED_OnCloseSelf.Add([self] {
            if (MainScreenButton* button = self.get()) button->OnClosePanel();
        });
        return panel;
    }

  private:
    void UnbindClick();
    static engine::Transform* WindowLayer();
};

}  // namespace grove

#pragma once
#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"
#include "game/config/TableEnums.h"

namespace engine {
class Button;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine

namespace grove {

class ParticleImage;

// The main-screen button of the equipment window: locked below its level, marked when a worn item
// can rise a level now, and the end of the flight of collected blueprints.
class BtnEquipPanel : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(BtnEquipPanel)
    BtnEquipPanel() = default;
    BtnEquipPanel(const BtnEquipPanel& other)
        : CommonInheritTool(other),
          unlock_level(other.unlock_level),
          go_up(other.go_up),
          go_unlock(other.go_unlock),
          tx_unlock(other.tx_unlock),
          ps_Draw(other.ps_Draw),
          btn_self(other.btn_self) {}

    static inline engine::Ref<BtnEquipPanel> Instance{};

    // The level the tables give (EquipManager::UnlockLevel) once the button starts.
    int unlock_level = 8;
    engine::Ref<engine::GameObject> go_up, go_unlock;
    engine::Ref<engine::Text> tx_unlock;
    engine::Ref<engine::ParticleSystem> ps_Draw;
    engine::Ref<ParticleImage> render_Draw;
    engine::Ref<engine::Button> btn_self;

    void UpdateCanUp();
    void UpdateUnlock();
    void PlayDraw(glm::vec3 position, int count, EquipType type);
    void OnClickSelf();
    void OnClosePanel();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    engine::ListenerKey levelKey_, drawKey_, equipKey_, goldKey_;
    bool levelListening_ = false;
    bool listening_ = false;
};

}  // namespace grove

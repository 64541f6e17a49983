/*
 * Turns joystick events into the character's facing and walking speed, and keeps it inside the map
 * square. Touch handlers only set the target speed f_speedUnit and the rotation; FixedUpdate eases
 * f_speed toward that target, and Update moves the transform by it. The top speed f_movementSpeed
 * is recomputed when gains, equipment or the Giant buff change. The panel arrives through a
 * callback, so code that uses touchPanel has to cope with null.
 */
#include "game/world/PlayerMove.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/base/SKUtils.h"
#include "game/config/GameSetting.h"
#include "game/config/PlayerLevelTemplate.h"
#include "game/rules/EquipManager.h"
#include "game/save/Archives.h"
#include "game/ui/UIManager.h"
#include "game/world/Buff.h"
#include "game/world/MapManager.h"
#include "game/world/TouchPanel.h"
#include "game/world/WorldLinks.h"

namespace grove {

// Members left out take their in-class defaults: zero speed, b_move false, empty listener keys.
// Start and Awake then register the copy for itself.
PlayerMove::PlayerMove(const PlayerMove& other)
    : CommonInheritTool(other),
      an_player(other.an_player),
      colliders(other.colliders),
      f_movementSpeed(other.f_movementSpeed),
      f_RotSpeed(other.f_RotSpeed),
      f_SpeedAdd(other.f_SpeedAdd),
      f_walkPace(other.f_walkPace) {}

void PlayerMove::Awake() {
    engine::GameObject* canvas = engine::SceneManager::Find("UICanva/Canvas");
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    engine::Ref<PlayerMove> self(this);
    ui->Open<TouchPanel>(
        "UI/Prefabs/TouchPanel", canvas ? canvas->transform() : nullptr,
        [self](TouchPanel* panel) {
            // The handlers hold a Ref instead of a bare pointer, so a touch that comes after the
            // character is gone does nothing.
            if (!self) return;
            PlayerMove* me = self.get();
            me->touchPanel = panel;
            panel->ED_OnTouchDown.Add(engine::ListenerKey::Of(me, &PlayerMove::OnTouchDown),
                                      [self](glm::vec2 s, glm::vec2 u) {
                                          if (self) self->OnTouchDown(s, u);
                                      });
            panel->ED_OnTouchMove.Add(engine::ListenerKey::Of(me, &PlayerMove::OnTouchMove),
                                      [self](glm::vec2 a, glm::vec2 s, glm::vec2 u) {
                                          if (self) self->OnTouchMove(a, s, u);
                                      });
            panel->ED_OnTouchUp.Add(engine::ListenerKey::Of(me, &PlayerMove::OnTouchUp),
                                    [self](glm::vec2 s, glm::vec2 u) {
                                        if (self) self->OnTouchUp(s, u);
                                    });
        },
        UIManager::OpenType::None, 0.3f);
}

void PlayerMove::Start() {
    // Size and speed: a buff switched on before a restart may still run.
    UpdateBuff();
    Buff::AddCallback(BuffType::Giant, Listener(this, &PlayerMove::UpdateBuff));
    gainListener_ = Archives::AddCallback(ArchivesType::Gain, Listener(this, &PlayerMove::UpdateRange));
    equipListener_ = EquipManager::AddCallback([this](CallBackType) { UpdateRange(); }, this);
    listening_ = true;
    // Matches b_move being false at the start; OnTouchMove switches the volumes on only when that
    // flag flips.
    SetCollidersEnabled(false);
}

void PlayerMove::OnDestroy() {
    Buff::RemoveCallback(BuffType::Giant, engine::ListenerKey::Of(this, &PlayerMove::UpdateBuff));
    // The two stored keys are filled only by Start, so they are used only if Start ran. The Giant
    // key needs no such guard because it is rebuilt from the object and method.
    if (listening_) {
        Archives::RemoveCallback(ArchivesType::Gain, gainListener_);
        EquipManager::RemoveCallback(equipListener_);
    }
    listening_ = false;
}

void PlayerMove::UpdateRange() {
    auto gain = [](GainType type) {
        // Gains are stored in tenths: a record of 15 counts as 1.5, a missing one as 0.
        return static_cast<float>(Archives::GetArchiveCount(ArchivesType::Gain, EnumName(type), 0)) / 10.0f;
    };
    float g_speed = gain(GainType::Speed) + WorldLinks::WornGain(GainType::Speed);
    float g_pace = gain(GainType::SpeedChance);
    const GameSetting& setting = GameSetting::Instance();
    // The pace gain multiplies the speed gain, so with either at zero just the base of 0.5 is
    // left. Giant then scales the whole sum, base included.
    f_movementSpeed = g_pace * (g_speed * setting.PlayerMoveUnit) + 0.5f;
    if (Buff::IsActive(BuffType::Giant)) f_movementSpeed *= setting.BuffGaintSpeed;
    engine::Log::Info(fmt::format("Speed = {}", f_movementSpeed));
}

void PlayerMove::UpdateBuff() {
    float scale = Buff::IsActive(BuffType::Giant) ? GameSetting::Instance().BuffGaintScale : 1.0f;
    engine::Tweens::Scale(transform(), scale, 0.1f).SetTarget(gameObject());
    UpdateRange();
}

// Boosts stack by addition and each takes back its own amount when its time is up. With 0.5 and
// 0.25 running, the factor in OnTouchMove is 1.75; once the first ends it is 1.25.
void PlayerMove::AddSkillAddSpeed(float time, float add) {
    f_effectSpeed += add;
    engine::Log::Info(fmt::format("f_effectSpeed = {}", f_effectSpeed));
    engine::Ref<PlayerMove> self(this);
    engine::Tweens::DelayedCall(time,
                                [self, add] {
                                    if (!self) return;
                                    self->f_effectSpeed -= add;
                                    engine::Log::Info(fmt::format("f_effectSpeed = {}", self->f_effectSpeed));
                                })
        .SetUpdate(true)
        .SetTarget(gameObject());
}

// Places the panel's rect_PlayerPos marker over the node and reads back its world position, so
// every call moves that shared marker. Gives the origin when the panel, its rects or the main
// camera are missing.
glm::vec3 PlayerMove::GetParticlePos(const engine::GameObject& node) {
    TouchPanel* panel = touchPanel.get();
    engine::Camera* camera = engine::Camera::main();
    if (!panel || !camera || !panel->rect_PlayerPos || !panel->rectTransform) return glm::vec3(0.0f);
    engine::RectTransform* point = panel->rect_PlayerPos.get();
    point->SetLocalPosition({SKUtils::WorldToUgui(node, *panel->rectTransform, *camera), 0});
    return point->position();
}

void PlayerMove::SetCollidersEnabled(bool enabled) {
    for (auto& ref : colliders)
        if (engine::Collider* c = ref.get()) c->SetEnabled(enabled);
}

void PlayerMove::OnTouchDown(glm::vec2, glm::vec2 uiPos) {
    TouchPoint = uiPos;
}

void PlayerMove::OnTouchMove(glm::vec2, glm::vec2, glm::vec2 uiPos) {
    if (!b_move) {
        b_move = true;
        SetCollidersEnabled(true);
    }
    f_speedUnit = f_movementSpeed * (f_effectSpeed + 1);
    glm::vec2 moved = uiPos - TouchPoint;
    // A finger resting on its starting point gives no direction, so the facing stays; the target
    // speed above is already set and the character keeps walking.
    if (glm::dot(moved, moved) < 1e-10f) return;
    TouchPanel* panel = touchPanel.get();
    if (!panel || !panel->rect_bg || !panel->rect_drag) return;
    // The knob's offset from the base on the screen, laid on the ground: screen-up is world
    // forward (+z), screen-right world right (+x).
    glm::vec3 base = panel->rect_bg->position(), knob = panel->rect_drag->position();
    f_angle = SKUtils::AngleMin({0, 0, 1}, {base.x, 0, base.y}, {knob.x, 0, knob.y});
    // The share of the remaining turn made per event: with a fixed step of 0.02 s and f_RotSpeed
    // 10 it is 0.2. The clamp prevents overshooting.
    float t = std::clamp(engine::Time::fixedDeltaTime() * f_RotSpeed, 0.0f, 1.0f);
    glm::quat target = engine::Transform::FromEuler({0, f_angle, 0});
    glm::quat from = transform()->rotation();
    // A quaternion and its negative are the same rotation; flipping the sign makes the blend take
    // the shorter way round.
    if (glm::dot(from, target) < 0) target = -target;
    transform()->SetRotation(glm::normalize(glm::mix(from, target, t)));
}

void PlayerMove::OnTouchUp(glm::vec2, glm::vec2) {
    // Only the target drops to zero: f_speed fades out in FixedUpdate, so the character glides on
    // briefly with its volumes already off.
    f_speedUnit = 0;
    if (b_move) {
        b_move = false;
        SetCollidersEnabled(false);
    }
}

void PlayerMove::FixedUpdate() {
    float dt = engine::Time::fixedDeltaTime();
    // Closes a fixed share of the gap per step: at 0.02 s and f_SpeedAdd 3 that is 6%, so from 0
    // toward 0.5 the first step gives 0.03.
    f_speed += (f_speedUnit - f_speed) * std::clamp(dt * f_SpeedAdd, 0.0f, 1.0f);
    if (engine::Animator* animator = an_player.get()) animator->SetFloat("f_speed", f_speed);
}

void PlayerMove::Update() {
    // What the walk animation's root motion carries, frame by frame: the pace of "f_speed" along
    // the facing.
    glm::vec3 forward = transform()->forward();
    // Flattened before normalizing, so a tilted facing neither lifts the character nor shortens
    // its step. At f_speed 0.5 and f_walkPace 9 it covers 4.5 units per second.
    forward.y = 0;
    if (f_speed > 0 && glm::dot(forward, forward) > 1e-12f)
        transform()->Translate(glm::normalize(forward) * (f_speed * f_walkPace * engine::Time::deltaTime()));
    ClampToMap();
}

void PlayerMove::LateUpdate() {
    // Runs again after the frame's Update calls, to catch moves made there by other objects.
    ClampToMap();
}

float PlayerMove::MapBound() const {
    MapManager* map = MapManager::Current();
    const PlayerLevelTemplate* level = map ? map->LevelRow() : nullptr;
    if (!level) return 0;
    // Half the map side less the character's radius: with mapDefaultSize 10 and i_MapSize 4 that
    // is 20 minus the radius. It must not go negative, since std::clamp in ClampToMap needs its
    // low bound at or below the high one.
    return std::max(0.0f,
                    map->mapDefaultSize * 0.5f * level->i_MapSize - GameSetting::Instance().PlayerRadiu);
}

void PlayerMove::ClampToMap() {
    // Without a map there is nothing to keep inside.
    if (!MapManager::Current()) return;
    // A map without a level row gives 0, which holds the character at the centre; height is left
    // alone.
    float l = MapBound();
    glm::vec3 p = transform()->position();
    glm::vec3 clamped{std::clamp(p.x, -l, l), p.y, std::clamp(p.z, -l, l)};
    if (clamped != p) transform()->SetPosition(clamped);
}

void PlayerMove::RemapRefs(const engine::CloneMap& map) {
    map.Remap(an_player);
    for (auto& c : colliders) map.Remap(c);
    map.Remap(touchPanel);
}

}  // namespace grove

#include "game/bot/Bot.h"

#include <limits>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Selectable.h"
#include "game/app/GameController.h"
#include "game/bot/BotCollector.h"
#include "game/bot/BotScreen.h"
#include "game/bot/HumanHand.h"
#include "game/goals/LevelUpPanel.h"
#include "game/goals/TaskController.h"
#include "game/goals/TaskItem.h"
#include "game/goals/WelcomeBackPanel.h"
#include "game/ui/GuidePanel.h"
#include "game/world/DropItem.h"
#include "game/world/MapManager.h"
#include "game/world/PlayerMove.h"
#include "game/world/Tree.h"

namespace grove {
namespace {

// Frames without the finger after a tap, so the next press is a new touch.
constexpr int kRestFrames = 3;
// A window is tapped once its opening has played.
constexpr float kWindowSettleSeconds = 0.7f;

glm::vec2 WalkCentre() {
    return Bot::kWalkCentre * glm::vec2(engine::Screen::width(), engine::Screen::height());
}

float Ground2(glm::vec3 a, glm::vec3 b) {
    glm::vec2 d{a.x - b.x, a.z - b.z};
    return glm::dot(d, d);
}

}  // namespace

Bot::Bot() = default;

Bot::Bot(bool human) {
    if (human) hand_ = std::make_unique<HumanHand>();
}

Bot::~Bot() = default;

bool Bot::Ready(int thing) {
    return !hand_ || hand_->Reacted(thing, now_);
}

void Bot::Release() {
    if (!walking_) return;
    engine::Input::PointerUp(finger_);
    walking_ = false;
    rest_ = kRestFrames;
}

void Bot::Tap(glm::vec2 at) {
    engine::Input::PointerDown(at);
    tapAt_ = at;
    tapUpPending_ = true;
    ++taps_;
}

bool Bot::TapSomething(double now) {
    // The closing windows first: they cover the screen. Windows open under their own layer, so
    // only that layer's children are looked at.
    if (!windows_) windows_ = engine::SceneManager::Find("UICanva/Canvas_Open");
    if (engine::GameObject* layer = windows_.get()) {
        for (engine::Transform* child : layer->transform()->children()) {
            // The windows that only wait to be closed: the level-up and the welcome-back.
            UITool* panel = nullptr;
            engine::Button* close = nullptr;
            if (auto* levelUp = child->gameObject()->GetComponent<LevelUpPanel>()) {
                panel = levelUp;
                close = levelUp->btn_close.get();
            } else if (auto* welcome = child->gameObject()->GetComponent<WelcomeBackPanel>()) {
                panel = welcome;
                close = welcome->btn_close.get();
            }
            if (!close || !close->IsInteractable()) continue;
            if (!panelSeen_.count(panel->GetInstanceID())) panelSeen_[panel->GetInstanceID()] = frame_;
            if (frame_ - panelSeen_[panel->GetInstanceID()] < static_cast<int>(kWindowSettleSeconds * 60))
                return true;
            Release();
            if (rest_ > 0 || !Ready(panel->GetInstanceID())) return true;
            Tap(ScreenOf(*close->transform()));
            return true;
        }
    }
    // The tutorial's finger takes every touch but its own button: follow it.
    if (GuidePanel* guide = GuidePanel::Instance.get(); guide && guide->b_Guideing) {
        if (engine::Button* copy = guide->guide_btn.get()) {
            Release();
            if (rest_ > 0 || !Ready(copy->GetInstanceID())) return true;
            Tap(ScreenOf(*copy->transform()));
            return true;
        }
    }
    // A shop window covers the order strip: it is worked until it closes.
    auto shop = [this] {
        Release();
        if (rest_ > 0) return true;
        shopper_.Act(frame_, [this](glm::vec2 at) { Tap(at); });
        return true;
    };
    if (shopper_.Busy()) return shop();
    // Now and then the equipment: it keeps the finger until its windows are closed again.
    if (BotOutfitter::Move move = outfitter_.Next(now); move.busy) {
        Release();
        if (rest_ > 0) return true;
        if (move.tap) Tap(*move.tap);
        return true;
    }
    // Tasks, chests and sign-in rewards that wait to be claimed.
    BotCollector::Step goal = collector_.Next(frame_);
    if (goal.kind != BotCollector::Step::Nothing) {
        Release();
        if (rest_ > 0 || goal.kind == BotCollector::Step::Wait) return true;
        Tap(goal.at);
        return true;
    }
    if (!board_) board_ = engine::SceneManager::FindObjectOfType<TaskController>();
    TaskController* board = board_.get();
    if (!board) return false;
    for (const auto& ref : board->lis_TaskItems) {
        TaskItem* card = ref.get();
        if (!card || !card->b_Common || card->b_CommonGet) continue;
        // A card still hopping into its slot is left until it has landed.
        if (engine::Tweens::IsTweening(engine::TweenTag(card->gameObject()))) continue;
        Release();
        if (rest_ > 0 || !Ready(card->GetInstanceID())) return true;
        Tap(ScreenOf(*card->transform()));
        return true;
    }
    if (shopper_.WantsToShop(frame_)) return shop();
    return false;
}

void Bot::Walk(double now) {
    GameController* game = GameController::Instance;
    MapManager* map = MapManager::Current();
    PlayerMove* player = game ? game->playerMove.get() : nullptr;
    if (!map || !player) return Release();
    glm::vec3 from = player->transform()->position();

    // The nearest collectable drop, else the nearest ripe tree, leaving out those given up on.
    engine::Object* best = nullptr;
    glm::vec3 goal{0};
    float bestD = std::numeric_limits<float>::max();
    auto consider = [&](engine::Object* obj, glm::vec3 at) {
        auto shun = shunned_.find(obj->GetInstanceID());
        if (shun != shunned_.end() && shun->second > now) return;
        float d = Ground2(at, from);
        if (d < bestD) best = obj, goal = at, bestD = d;
    };
    for (DropItem* drop : map->Drops())
        if (drop->b_ripe && !drop->b_get) consider(drop, drop->transform()->position());
    if (!best)
        for (Tree* tree : map->Trees())
            if (tree->b_ripe) consider(tree, tree->transform()->position());
    if (!best) return Release();

    if (target_.get() != best) {
        target_ = best;
        targetSince_ = now;
    } else if (now - targetSince_ > kGiveUpSeconds) {
        shunned_[best->GetInstanceID()] = now + kShunSeconds;
        target_.Reset();
        return;
    }

    // A person sees a new target a moment late and keeps going meanwhile.
    if (!Ready(best->GetInstanceID())) return;
    glm::vec3 d = goal - from;
    glm::vec2 dir{d.x, -d.z};
    if (glm::dot(dir, dir) > 1e-6f) dir = glm::normalize(dir);
    if (hand_) dir = hand_->Steer(dir, now);
    if (!walking_) {
        finger_ = WalkCentre();
        engine::Input::PointerDown(finger_);
        walking_ = true;
        stillSince_ = frame_;
        lastPosition_ = from;
        return;
    }
    // A press the game did not take (a transition's mask was up) leaves the character standing:
    // lift the finger and press again.
    if (Ground2(from, lastPosition_) > kMovedEnough * kMovedEnough) {
        lastPosition_ = from;
        stillSince_ = frame_;
    } else if (frame_ - stillSince_ > kStillFrames) {
        return Release();
    }
    // A small wobble keeps the joystick reporting a move every frame.
    finger_ = WalkCentre() + dir * kStickReach + glm::vec2(0, (frame_ % 2) ? 0.5f : -0.5f);
    engine::Input::PointerMove(finger_);
}

void Bot::Step(double now) {
    ++frame_;
    now_ = now;
    if (tapUpPending_) {
        engine::Input::PointerUp(tapAt_);
        tapUpPending_ = false;
        rest_ = kRestFrames;
        return;
    }
    if (rest_ > 0) {
        --rest_;
        return;
    }
    if (hand_ && hand_->Resting(now)) return Release();
    if (TapSomething(now)) return;
    if (auto buff = booster_.NextTap(now)) {
        Release();
        if (rest_ > 0) return;
        Tap(*buff);
        booster_.Tapped(now);
        return;
    }
    Walk(now);
}

}  // namespace grove

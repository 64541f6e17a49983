// Panels of the interface framework: the main panel, the floating tips, the guide overlay and
// the cut screen.
#include "content/Authoring.h"
#include "content/prefabs/Prefabs.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimatorEvent.h"
#include "game/ui/CutScreenPanel.h"
#include "game/ui/GuidePanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/SaveNoticePanel.h"
#include "game/ui/UGUIAtlas.h"

namespace grove::content {
namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;

// Atlas lookups go through here with the Game atlas fixed, so callers pass just a sprite name. The
// white tint leaves the sprite's own colours unchanged.
engine::Image* GameSprite(GameObject* go, const std::string& sprite, bool sliced = false) {
    return MakeSpriteImage(go, UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Game, sprite), Color::White(),
                           sliced);
}

// The body of a tip: what the animations move and fade.
GameObject* TipBody(GameObject& root) {
    // The name is a contract with the clips: their tracks look up "Body" under the animated root,
    // so renaming it here alone would leave the tips still. Moving this child instead of the root
    // leaves the root's placement untouched.
    GameObject* body = MakeRect("Body", root.transform());
    Stretch(body);
    body->AddComponent<engine::CanvasGroup>();
    return body;
}

// "NoState" pops the tip in and holds it; "outtips" lifts and fades it, then calls "DestroyTips".
std::shared_ptr<engine::AnimatorController> TipController() {
    // Built on the first call and then shared by every tip that uses it, so a change made to it
    // for one tip would reach them all.
    static std::shared_ptr<engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("tips");
        auto idle = std::make_shared<AnimationClip>("NoState", 0.2f, false);
        idle->AddTrack("Body", "alpha", AnimationCurve::Linear(0, 0, 0.1f, 1));
        idle->AddTrack("Body", "localPosition.y", AnimationCurve::Constant(0, 0.2f, 0));
        // The scale overshoots to give the pop: 0.85 at the start, 1.06 at 0.12 s, then exactly 1
        // at 0.2 s, where the clip ends and the tip is held.
        for (const char* axis : {"localScale.x", "localScale.y"})
            idle->AddTrack("Body", axis,
                           AnimationCurve::Polyline({{0, 0.85f}, {0.12f, 1.06f}, {0.2f, 1.0f}}));
        c->AddState("NoState", idle);
        auto out = std::make_shared<AnimationClip>("outtips", 0.45f, false);
        // The lift starts at once but the fade waits 0.1 s. Both finish at 0.45 s, the time of the
        // event, so the tip is already invisible when "DestroyTips" is called. Change the three
        // times together.
        out->AddTrack("Body", "alpha", AnimationCurve::Linear(0.1f, 1, 0.45f, 0));
        out->AddTrack("Body", "localPosition.y", AnimationCurve::EaseInOut(0, 0, 0.45f, 90));
        out->AddEvent({0.45f, AnimatorEvent::kEventFunction, "DestroyTips"});
        c->AddState("outtips", out);
        return c;
    }();
    return controller;
}

// "popuptop" slides the banner down from the top, holds it and slides it back, then calls
// "PopupNextTop"; it plays once per queued message.
std::shared_ptr<engine::AnimatorController> BannerController() {
    static std::shared_ptr<engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("popuptop");
        auto clip = std::make_shared<AnimationClip>("popuptop", 2.0f, false);
        // The body starts 260 up, dips to -10 at 0.25 s, settles at 0 by 0.35 s, rests until 1.6 s
        // and is gone by 1.95 s. The event at 2 s therefore leaves a gap of 0.05 s before the next
        // message.
        clip->AddTrack(
            "Body", "localPosition.y",
            AnimationCurve::Polyline({{0, 260}, {0.25f, -10}, {0.35f, 0}, {1.6f, 0}, {1.95f, 260}}));
        clip->AddTrack("Body", "alpha", AnimationCurve::Polyline({{0, 0}, {0.2f, 1}, {1.6f, 1}, {1.95f, 0}}));
        clip->AddEvent({2.0f, AnimatorEvent::kEventFunction, "PopupNextTop"});
        c->AddState("popuptop", clip);
        return c;
    }();
    return controller;
}

// An icon tip bounces in, floats up, fades and calls "DestroyTips".
std::shared_ptr<engine::AnimatorController> IconTipController() {
    static std::shared_ptr<engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("icontips");
        auto clip = std::make_shared<AnimationClip>("icontips", 1.4f, false);
        for (const char* axis : {"localScale.x", "localScale.y"})
            clip->AddTrack("Body", axis, AnimationCurve::Polyline({{0, 0}, {0.18f, 1.2f}, {0.3f, 1.0f}}));
        // Height and alpha share their key times: both hold until 0.9 s, then the icon rises 120
        // units while it fades out, ending together with the event at 1.4 s.
        clip->AddTrack("Body", "localPosition.y", AnimationCurve::Polyline({{0, 0}, {0.9f, 0}, {1.4f, 120}}));
        clip->AddTrack("Body", "alpha", AnimationCurve::Polyline({{0, 1}, {0.9f, 1}, {1.4f, 0}}));
        clip->AddEvent({1.4f, AnimatorEvent::kEventFunction, "DestroyTips"});
        c->AddState("icontips", clip);
        return c;
    }();
    return controller;
}

// Puts the animator and the receiver of its clip events on the same root. The body has to be a
// child of that root for the "Body" tracks to find it.
void Animate(GameObject& root, std::shared_ptr<engine::AnimatorController> controller) {
    root.AddComponent<engine::Animator>()->SetController(std::move(controller));
    root.AddComponent<AnimatorEvent>();
}

// Both text tips come from this one layout, and the flag adds the star and makes room for it.
void BuildTextTip(GameObject& root, bool star) {
    Place(&root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 260}, {860, 150});
    GameObject* body = TipBody(root);
    GameSprite(body, "tips_bg", true);
    // The label gives up 60 units on the left and shifts right by half of that. Without a star it
    // is 800 wide around 0, from -400 to 400; with one it is 740 wide around 30, from -340 to 400,
    // so the right edge stays put.
    float left = star ? 60 : 0;
    if (star) GameSprite(Box("Star", body->transform(), {0, 0.5f}, {80, 0}, {90, 90}), "star");
    GameObject* text = Box("Text", body->transform(), {0.5f, 0.5f}, {left / 2, 0}, {800 - left, 120});
    FitLabel(text, "", 46, Color::White());
    Animate(root, TipController());
}

// The plus is a text glyph while the digit is an atlas sprite. Their boxes span -80 to -20 and -10
// to 70, leaving a gap of 10 units between them.
void BuildScoreTip(GameObject& root) {
    Place(&root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 140});
    GameObject* body = TipBody(root);
    FitLabel(Box("Plus", body->transform(), {0.5f, 0.5f}, {-50, 0}, {60, 100}), "+", 70,
             Color::FromBytes(255, 214, 80));
    GameSprite(Box("Num_0", body->transform(), {0.5f, 0.5f}, {30, 0}, {80, 100}), "0");
    Animate(root, TipController());
}

// Anchored to the top edge with its centre 150 below it, so the banner's lower edge rests 225
// units down. The clip's 260-unit offset lifts that edge 35 units past the top, which hides the
// whole banner; a taller or lower banner needs a larger offset in the clip.
void BuildTopBanner(GameObject& root) {
    Place(&root, {0.5f, 1}, {0.5f, 0.5f}, {0, -150}, {900, 150});
    GameObject* body = TipBody(root);
    GameSprite(body, "banner_bg", true);
    GameObject* icon = Box("Icon", body->transform(), {0, 0.5f}, {90, 0}, {110, 110});
    // No sprite is set here, so the aspect is locked for whatever icon is assigned later: one that
    // isn't square fits inside the 110-unit box without being stretched.
    MakeImage(icon, Color::White())->preserveAspect = true;
    GameObject* text = Box("Text", body->transform(), {0.5f, 0.5f}, {70, 0}, {660, 120});
    engine::Text* label = FitLabel(text, "", 42, Color::FromBytes(70, 50, 34));
    label->alignment = engine::TextAnchor::MiddleLeft;
    Animate(root, BannerController());
}

// Hangs from the top edge with its centre 320 units down; the 120-unit float in its clip ends at
// 200.
void BuildIconTip(GameObject& root) {
    Place(&root, {0.5f, 1}, {0.5f, 0.5f}, {0, -320}, {160, 160});
    GameObject* body = TipBody(root);
    GameObject* icon = Box("Icon", body->transform(), {0.5f, 0.5f}, {0, 0}, {140, 140});
    MakeImage(icon, Color::White())->preserveAspect = true;
    Animate(root, IconTipController());
}

// Reuses the text tip's controller, so it holds after the pop until "outtips" plays. The ring is
// 150 wide around a 130-wide portrait and so shows 10 units on each side.
void BuildHeadShotTip(GameObject& root) {
    Place(&root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 420}, {860, 180});
    GameObject* body = TipBody(root);
    GameSprite(body, "tips_bg", true);
    GameObject* icon = Box("icon", body->transform(), {0, 0.5f}, {100, 0}, {130, 130});
    GameSprite(icon, "head_default");
    GameObject* head = Box("head", icon->transform(), {0.5f, 0.5f}, {0, 0}, {150, 150});
    GameSprite(head, "guide_ring");
    GameObject* text = Box("tx_tips", body->transform(), {0.5f, 0.5f}, {80, 0}, {600, 150});
    FitLabel(text, "", 42, Color::White())->alignment = engine::TextAnchor::MiddleLeft;
    Animate(root, TipController());
}

// The guide overlay: a dim sheet that takes every touch but the guided button's copy, and a
// finger that taps the air over it.
void BuildGuideOverlay(GameObject& root) {
    Stretch(&root);
    MakeImage(&root, Color(0, 0, 0, 0.45f), true);
    // The finger is a small anchor that can be placed over a target, while the clip moves just the
    // hand beneath it. Keeping the two apart lets the position and the tapping change without
    // overwriting each other.
    GameObject* finger = Box("Finger", root.transform(), {0.5f, 0.5f}, {0, 0}, {10, 10});
    GameObject* hand = Box("Hand", finger->transform(), {0.5f, 0.5f}, {70, -70}, {150, 150});
    // The hand lies over the place to be pressed, so it must not catch the touch itself.
    GameSprite(hand, "guide_finger")->raycastTarget = false;
    auto controller = std::make_shared<engine::AnimatorController>("guide");
    auto tap = std::make_shared<AnimationClip>("tap", 0.9f, true);
    // The hand moves 20 units along each axis towards the finger's origin and back. The first and
    // last keys equal its resting place of 70, -70, so the looping clip repeats without a jump.
    tap->AddTrack("Hand", "localPosition.x", AnimationCurve::Polyline({{0, 70}, {0.45f, 50}, {0.9f, 70}}));
    tap->AddTrack("Hand", "localPosition.y", AnimationCurve::Polyline({{0, -70}, {0.45f, -50}, {0.9f, -70}}));
    controller->AddState("tap", tap);
    // The animator sits on the finger, not on the root, because the tracks name "Hand" as its
    // child. The tap clip has no events, so no event receiver is added.
    finger->AddComponent<engine::Animator>()->SetController(controller);
    // What the step asks for, beside the finger; the panel places it.
    GameObject* tip = Box("Tip", root.transform(), {0.5f, 0.5f}, {0, 0}, {760, 130});
    GameSprite(tip, "tips_bg", true)->raycastTarget = false;
    engine::Text* text =
        FitLabel(Box("tx_Tip", tip->transform(), {0.5f, 0.5f}, {0, 0}, {700, 100}), "", 46, Color::White());
    tip->SetActive(false);
    auto* guide = root.AddComponent<GuidePanel>();
    guide->go_Finger = finger;
    guide->go_Tip = tip;
    guide->tx_Tip = text;
}

// A full-screen cut: "t_cut" covers the screen, calls "DoCallback" at full cover, and uncovers.
void BuildCutScreen(GameObject& root) {
    Stretch(&root);
    MakeImage(&root, Color::FromBytes(24, 30, 26), false);
    auto controller = std::make_shared<engine::AnimatorController>("cutscreen");
    controller->AddTrigger("t_cut");
    auto idle = std::make_shared<AnimationClip>("idle", 0.1f, false);
    // Holds the sheet transparent between cuts; without it the full-screen image would stay in
    // view.
    idle->AddTrack("", "alpha", AnimationCurve::Constant(0, 0.1f, 0));
    auto cut = std::make_shared<AnimationClip>("cut", 0.7f, false);
    cut->AddTrack("", "alpha", AnimationCurve::Polyline({{0, 0}, {0.25f, 1}, {0.45f, 1}, {0.7f, 0}}));
    // Cover is complete from 0.25 s to 0.45 s. Calling back at 0.3 s leaves 0.05 s of full cover
    // before the call and 0.15 s after it, so what the callback changes is hidden. Keep the event
    // inside that window.
    cut->AddEvent({0.3f, AnimatorEvent::kEventFunction, "DoCallback"});
    controller->AddState("idle", idle);
    // The cut plays through once and falls back to idle by itself, ready for the next "t_cut". The
    // trigger's name has to match in its declaration and in the condition below.
    controller->AddState("cut", cut).AddTransition("idle").AfterExitTime(1);
    controller->AddAnyStateTransition("cut").When("t_cut");
    // The sheet stays over the whole screen even when transparent, so it has to let touches
    // through to the panels beneath.
    root.AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    Animate(root, controller);
    root.AddComponent<CutScreenPanel>();
}

// The saved game's notice: a dimmed screen and a box small enough for a landscape window (the
// canvas is 1080 units wide, so about 600 units tall at 1280 x 720).
void BuildSaveNotice(GameObject& root) {
    Stretch(&root);
    MakeImage(&root, Color(0, 0, 0, 0.55f), true);
    GameObject* box = Box("Box", root.transform(), {0.5f, 0.5f}, {0, 0}, {960, 540});
    MakeImage(box, Color::FromBytes(45, 70, 52, 245));
    // Positions are measured from the centre of the box, which reaches 270 units up and down. The
    // title takes 170 to 250, the message -120 to 160 and the buttons -245 to -155, so none of
    // them overlap.
    auto text = [&](const char* name, glm::vec2 position, glm::vec2 size, int fontSize) {
        engine::Text* t = Label(Box(name, box->transform(), {0.5f, 0.5f}, position, size), "", fontSize,
                                Color::FromBytes(244, 234, 200));
        // Long wording may shrink to half the given size, for example from 34 to 17 for the
        // message.
        t->resizeTextMinSize = fontSize / 2;
        return t;
    };
    auto* panel = root.AddComponent<SaveNoticePanel>();
    panel->tx_Title = text("tx_Title", {0, 210}, {900, 80}, 48);
    panel->tx_Message = text("tx_Message", {0, 20}, {880, 280}, 34);
    panel->tx_Message->bold = false;
    auto button = [&](const char* name, const char* label, float x, Color color) {
        GameObject* go = Box(name, box->transform(), {0.5f, 0.5f}, {x, -200}, {300, 90});
        engine::Image* image = MakeImage(go, color, true);
        auto* b = go->AddComponent<engine::Button>();
        // The same image takes the touch and serves as the graphic the button tints for its
        // states.
        b->targetGraphic = image;
        GameObject* caption = MakeRect("Text", go->transform());
        Stretch(caption);
        Label(caption, label, 40, Color::White());
        return b;
    };
    // The two buttons mirror each other about the centre. Each is 300 wide, so the offset has to
    // be at least 150 in size to keep them apart.
    panel->btn_Ok = button("btn_Ok", "OK", SaveNoticePanel::kButtonOffset, Color::FromBytes(92, 140, 70));
    panel->btn_Retry =
        button("btn_Retry", "Retry", -SaveNoticePanel::kButtonOffset, Color::FromBytes(176, 120, 52));
}

// Takes a plain function pointer, so a builder can be a function or a lambda without captures;
// anything it needs to vary must be written into the lambda's body.
void RegisterTip(const std::string& path, void (*build)(GameObject&)) {
    engine::Resources::RegisterPrefab(path, build, Rect);
}

}  // namespace

// Ties each resource path to the builder that fills in its root. Code that loads a panel by path
// depends on these strings, so they must change together, and registration has to come before the
// first load.
void RegisterInterfacePrefabs() {
    // The main heads-up panel: a title bar; the counters and the level badge join it with the
    // orders.
    engine::Resources::RegisterPrefab(
        "UI/Prefabs/MainPanel",
        [](GameObject& root) {
            Stretch(&root);
            GameObject* bar = MakeRect("TopBar", root.transform());
            auto* rt = bar->transformAs<engine::RectTransform>();
            // The anchors span the parent's top edge, so a width delta of 0 means full width at
            // any screen size. With the pivot on the top edge, the 150 units of height hang
            // downwards from it.
            rt->SetAnchors({0, 1}, {1, 1});
            rt->SetPivot({0.5f, 1});
            rt->SetSizeDelta({0, 150});
            rt->SetAnchoredPosition({0, 0});
            MakeImage(bar, Color::FromBytes(45, 70, 52, 220));
            GameObject* title = MakeRect("Title", bar->transform());
            Stretch(title);
            MakeText(title, "Grove", 72, Color::FromBytes(244, 234, 200))->alignment =
                engine::TextAnchor::MiddleCenter;
            BuildMainPanelHud(root);
            BuildBoostAndSettingSlots(root);
            BuildUpgradeButtons(root);
            BuildMainPanelEquipButton(root);
            BuildGoalButtons(root);
            // Added last, once the title bar and the builders above have put their children under
            // the root.
            root.AddComponent<MainPanel>();
        },
        Rect);
    // The two text tips differ just in the star flag, which each lambda fixes because the
    // registered builder receives nothing but the root.
    RegisterTip("UI/Prefabs/PopupTipsPanel", [](GameObject& root) { BuildTextTip(root, false); });
    RegisterTip("UI/Prefabs/PopupStarPanel", [](GameObject& root) { BuildTextTip(root, true); });
    RegisterTip("UI/Prefabs/PopupScorePanel", BuildScoreTip);
    RegisterTip("UI/Prefabs/PopupTopPanel", BuildTopBanner);
    RegisterTip("UI/Prefabs/PopupIconTips", BuildIconTip);
    RegisterTip("UI/Prefabs/PopupHeadShotPanel", BuildHeadShotTip);
    RegisterTip("UI/Prefabs/GuidePanel", BuildGuideOverlay);
    RegisterTip("UI/Prefabs/CutScreenPanel", BuildCutScreen);
    RegisterTip(SaveNoticePanel::kPrefab, BuildSaveNotice);
}

}  // namespace grove::content

// The game atlas (digits, panels, buttons, the guide finger, settings icons) and the editor atlas.
#include <cmath>
#include <string>
#include <vector>

#include "content/atlases/Atlases.h"
#include "content/atlases/IconArt.h"
#include "engine/render/Painter.h"

namespace grove::content {
namespace {

using engine::Color;

// A 9-sliced panel: `corner` pixels of border on every side.
void AddPanel(engine::AtlasBuilder& b, const std::string& name, Color fill, Color outline, int corner) {
    // The 8 extra pixels are the middle that stretches: a corner of 24 gives a 56 by 56 sprite
    // with 24 fixed pixels on each side. The radius passed on is 22, so the rounding ends inside
    // the fixed border and is not distorted. art::Panel takes up to 6 more off that radius, so
    // keep the corner above 8.
    int size = corner * 2 + 8;
    glm::vec4 border(static_cast<float>(corner));
    engine::Painter p = b.Add(name, size, size, {0.5f, 0.5f}, border);
    art::Panel(p, fill, outline, static_cast<float>(corner) - 2);
}

// Paints a note or a loudspeaker on a blue disc. Both axes are measured by the width alone, so the
// sprite has to be square.
void Speaker(engine::Painter& p, bool on, bool music) {
    const float s = static_cast<float>(p.width());
    const Color c = Color::FromBytes(255, 248, 226);
    p.FillCircle(s / 2, s / 2, s * 0.47f, Color::FromBytes(70, 110, 150));
    if (music) {
        p.Line(s * 0.58f, s * 0.26f, s * 0.58f, s * 0.64f, s * 0.06f, c);
        p.Line(s * 0.58f, s * 0.26f, s * 0.74f, s * 0.34f, s * 0.06f, c);
        p.FillCircle(s * 0.5f, s * 0.66f, s * 0.1f, c);
    } else {
        p.FillRect(s * 0.26f, s * 0.4f, s * 0.14f, s * 0.2f, c);
        p.FillPolygon(
            {{s * 0.36f, s * 0.4f}, {s * 0.54f, s * 0.26f}, {s * 0.54f, s * 0.74f}, {s * 0.36f, s * 0.6f}},
            c);
        // A full ring, but its left part falls on the cone in the same colour, so only the right
        // part reads as a sound wave. When off, it is drawn with alpha 0.
        p.Ring(s * 0.56f, s * 0.5f, s * 0.18f, s * 0.04f, c.WithAlpha(on ? 1.0f : 0.0f));
    }
    // Drawn last so that the red slash lies over the symbol.
    if (!on) p.Line(s * 0.24f, s * 0.24f, s * 0.76f, s * 0.76f, s * 0.07f, Color::FromBytes(230, 80, 70));
}

void Vibrate(engine::Painter& p, bool on) {
    const float s = static_cast<float>(p.width());
    const Color c = Color::FromBytes(255, 248, 226);
    p.FillCircle(s / 2, s / 2, s * 0.47f, Color::FromBytes(70, 110, 150));
    p.StrokeRoundedRect(s * 0.38f, s * 0.24f, s * 0.24f, s * 0.52f, s * 0.05f, s * 0.05f, c);
    // The two strokes beside the phone mirror each other about the middle, 0.5.
    for (float x : {0.26f, 0.74f}) p.Line(s * x, s * 0.38f, s * x, s * 0.62f, s * 0.04f, c);
    if (!on) p.Line(s * 0.24f, s * 0.24f, s * 0.76f, s * 0.76f, s * 0.07f, Color::FromBytes(230, 80, 70));
}

void Star(engine::Painter& p) {
    const float s = static_cast<float>(p.width());
    std::vector<glm::vec2> points;
    // Ten corners 36 degrees apart, alternating between tips at 0.46 of the width and notches at
    // 0.2. The start angle is minus a quarter turn, which is straight up because y grows downward:
    // at 96 pixels the first tip is at (48, 3.84).
    for (int i = 0; i < 10; ++i) {
        float a = -1.5707963f + static_cast<float>(i) * 0.6283185f;
        float r = (i % 2 ? 0.2f : 0.46f) * s;
        points.push_back({s / 2 + std::cos(a) * r, s / 2 + std::sin(a) * r});
    }
    p.FillPolygon(points, Color::FromBytes(250, 200, 60));
}

}  // namespace

std::shared_ptr<engine::SpriteAtlas> BuildGameAtlas() {
    engine::AtlasBuilder b("Game", 1024, 1024);
    // Each digit is a sprite named by its single character, so a number can be shown by looking up
    // its characters one at a time. The language guarantees that '0' to '9' are consecutive.
    for (char d = '0'; d <= '9'; ++d) {
        engine::Painter p = b.Add(std::string(1, d), 64, 80);
        art::Digit(p, d);
    }
    AddPanel(b, "tips_bg", Color(0.12f, 0.14f, 0.16f, 0.86f), Color(0, 0, 0, 0.5f), 24);
    AddPanel(b, "banner_bg", Color::FromBytes(255, 248, 226), Color::FromBytes(150, 110, 70), 24);
    AddPanel(b, "panel_bg", Color::FromBytes(252, 244, 222), Color::FromBytes(132, 96, 60), 32);
    AddPanel(b, "btn_green", Color::FromBytes(110, 190, 90), Color::FromBytes(50, 110, 40), 24);
    AddPanel(b, "btn_yellow", Color::FromBytes(250, 196, 70), Color::FromBytes(170, 110, 30), 24);
    AddPanel(b, "btn_blue", Color::FromBytes(90, 160, 230), Color::FromBytes(40, 90, 150), 24);
    AddPanel(b, "btn_grey", Color::Gray(0.7f), Color::Gray(0.4f), 24);
    // The buff panels use a corner of 20, so each is 48 pixels square. They share it so that one
    // state can replace another without a change of border.
    AddPanel(b, "buff_bg", Color::FromBytes(255, 236, 180), Color::FromBytes(170, 120, 60), 20);
    AddPanel(b, "buff_bg_lock", Color::Gray(0.72f), Color::Gray(0.42f), 20);
    AddPanel(b, "buff_bg_free", Color::FromBytes(255, 244, 200), Color::FromBytes(200, 150, 60), 20);
    AddPanel(b, "buff_bg_active", Color::FromBytes(214, 250, 190), Color::FromBytes(70, 170, 60), 20);
    AddPanel(b, "buff_bg_timedown", Color::FromBytes(206, 222, 240), Color::FromBytes(90, 120, 170), 20);
    {
        // The buff list's button: a lightning bolt in a warm disc.
        engine::Painter p = b.Add("btn_buff", 128, 128);
        // The darker disc sits 4 pixels lower than the bright one and is 2 pixels larger, so it
        // shows as a 6-pixel rim at the bottom, like the side of a raised button.
        p.FillCircle(64, 66, 60, Color::FromBytes(170, 100, 30));
        p.FillCircle(64, 62, 58, Color::FromBytes(255, 186, 60));
        p.FillPolygon({{72, 16}, {36, 70}, {60, 70}, {52, 112}, {92, 52}, {68, 52}},
                      Color::FromBytes(255, 250, 220));
    }
    {
        // The settings button: a gear in a cool disc.
        engine::Painter p = b.Add("btn_setting", 128, 128);
        p.FillCircle(64, 66, 60, Color::FromBytes(40, 70, 100));
        p.FillCircle(64, 62, 58, Color::FromBytes(80, 130, 180));
        const Color c = Color::FromBytes(240, 246, 252);
        // Eight teeth 45 degrees apart, each running from 26 to 42 pixels out from the centre (64,
        // 62); the first goes from (90, 62) to (106, 62). The ring that follows has the same
        // colour, so teeth and ring merge into one gear.
        for (int i = 0; i < 8; ++i) {
            float a = static_cast<float>(i) * 0.7853982f;
            p.Line(64 + std::cos(a) * 26, 62 + std::sin(a) * 26, 64 + std::cos(a) * 42, 62 + std::sin(a) * 42,
                   14, c);
        }
        p.Ring(64, 62, 24, 12, c);
    }
    {
        // The pair lies close to the fingertip that art::Finger paints 0.22 across and 0.12 down,
        // which is 0.88 up from the bottom. If the hand's pose changes, this pair has to follow
        // it.
        engine::Painter p = b.Add("guide_finger", 128, 128, {0.2f, 0.9f});
        art::Finger(p);
    }
    {
        engine::Painter p = b.Add("guide_ring", 128, 128);
        p.Ring(64, 64, 58, 6, Color::FromBytes(255, 240, 150));
        p.SoftCircle(64, 64, 52, Color(1, 0.95f, 0.6f, 0.35f));
    }
    {
        engine::Painter p = b.Add("btn_close", 80, 80);
        // The outer disc is 4 pixels wider in radius than the inner one and stays visible as an
        // even rim.
        p.FillCircle(40, 40, 38, Color::FromBytes(150, 60, 50));
        p.FillCircle(40, 40, 34, Color::FromBytes(226, 96, 80));
        p.Line(26, 26, 54, 54, 8, Color::White());
        p.Line(54, 26, 26, 54, 8, Color::White());
    }
    {
        engine::Painter p = b.Add("dot_red", 32, 32);
        p.FillCircle(16, 16, 14, Color::FromBytes(230, 60, 50));
    }
    {
        engine::Painter p = b.Add("star", 96, 96);
        Star(p);
    }
    {
        engine::Painter p = b.Add("head_default", 128, 128);
        p.FillCircle(64, 64, 60, Color::FromBytes(120, 170, 210));
        p.FillCircle(64, 52, 24, Color::FromBytes(255, 226, 196));
        // The rounded lower corners reach about 58.6 pixels from the disc's centre, so the
        // shoulders stay within its radius of 60. A smaller corner radius would poke out.
        p.FillRoundedRect(30, 80, 68, 40, 20, Color::FromBytes(255, 226, 196));
    }
    // Paired by index: icon_Attribute_A gets the Backpack badge, B the Shoe and C the Weapon. A
    // kind that art::KindBadge does not know would be drawn as the weapon.
    const char* families[] = {"Attribute_A", "Attribute_B", "Attribute_C"};
    const char* kinds[] = {"Backpack", "Shoe", "Weapon"};
    for (int i = 0; i < 3; ++i) {
        engine::Painter p = b.Add(std::string("icon_") + families[i], 128, 128);
        art::KindBadge(p, kinds[i]);
    }
    // Both names get the same picture, so a lookup by either one finds a sprite.
    for (const char* name : {"btn_PrivacySetting", "btn_PrivacySetting_cn"}) {
        engine::Painter p = b.Add(name, 96, 96);
        p.FillCircle(48, 48, 45, Color::FromBytes(70, 110, 150));
        p.StrokeRoundedRect(30, 22, 36, 52, 6, 5, Color::White());
        for (int i = 0; i < 3; ++i) p.Line(38, 36.0f + 10 * i, 58, 36.0f + 10 * i, 3, Color::White());
    }
    {
        // Terms of service: a page with a seal.
        engine::Painter p = b.Add("btn_Service", 96, 96);
        p.FillCircle(48, 48, 45, Color::FromBytes(70, 110, 150));
        p.StrokeRoundedRect(30, 22, 36, 52, 6, 5, Color::White());
        p.FillCircle(48, 56, 9, Color::FromBytes(250, 200, 70));
    }
    {
        // Feedback: a speech bubble.
        engine::Painter p = b.Add("btn_Feedback", 96, 96);
        p.FillCircle(48, 48, 45, Color::FromBytes(70, 110, 150));
        p.FillRoundedRect(22, 26, 52, 34, 10, Color::White());
        // The tail starts at y 58, 2 pixels above the bubble's lower edge at 60, so no gap shows
        // between them.
        p.FillPolygon({{34, 58}, {46, 58}, {32, 72}}, Color::White());
    }
    {
        // More games: four tiles.
        engine::Painter p = b.Add("btn_MoreGame", 96, 96);
        p.FillCircle(48, 48, 45, Color::FromBytes(70, 110, 150));
        // The remainder gives the column and the whole division the row: tile 3 lands at (49, 49).
        // Tiles are 18 pixels wide at steps of 22, which leaves gaps of 4.
        for (int i = 0; i < 4; ++i)
            p.FillRoundedRect(27.0f + 22 * (i % 2), 27.0f + 22 * (i / 2), 18, 18, 4, Color::White());
    }
    // The suffix belongs to the sprite name, so each switch has a pair such as music_on and
    // music_off at the same size.
    for (bool on : {true, false}) {
        std::string suffix = on ? "_on" : "_off";
        engine::Painter music = b.Add("music" + suffix, 96, 96);
        Speaker(music, on, true);
        engine::Painter sound = b.Add("sound" + suffix, 96, 96);
        Speaker(sound, on, false);
        engine::Painter vibrate = b.Add("vibrate" + suffix, 96, 96);
        Vibrate(vibrate, on);
    }
    return b.Build();
}

std::shared_ptr<engine::SpriteAtlas> BuildEditerAtlas() {
    engine::AtlasBuilder b("Editer", 256, 256);
    b.Add("white", 8, 8).Clear(Color::White());
    // A radius of 31 around 32 leaves one pixel free on each side, so the round edge is not cut
    // off by the sprite's border.
    b.Add("circle", 64, 64).FillCircle(32, 32, 31, Color::White());
    return b.Build();
}

}  // namespace grove::content

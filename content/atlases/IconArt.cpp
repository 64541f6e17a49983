/*
 * Draws the game's icons in code, painting each one in layers from back to front, so the order of
 * calls decides what covers what. Measures are mostly fractions of the picture's shorter side,
 * which lets one drawing serve many sizes. Shape turns such fractions into pixels, the Outlined
 * helpers put a darker rim under a fill, and Shade derives lighter and darker tones from one
 * colour. EquipShape serves the equipment cards, badges, blueprints and two of the gain icons, so
 * a changed silhouette shows in all of them. Nothing is remembered between calls except constant
 * colours.
 */
#include "content/atlases/IconArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace grove::content::art {

using engine::Color;
using engine::Painter;

namespace {

const Color kInk = Color::FromBytes(52, 40, 32);
const Color kWhite = Color::White();

// Points of a polygon given in fractions of a square of `size` at (x, y).
std::vector<glm::vec2> Shape(std::initializer_list<glm::vec2> unit, float x, float y, float size) {
    // With a size of 100 at (10, 20), the fraction (0.5, 0.5) becomes (60, 70). Fractions are not
    // clamped, so a value outside 0 to 1 lands outside the square.
    std::vector<glm::vec2> out;
    for (glm::vec2 u : unit) out.push_back({x + u.x * size, y + u.y * size});
    return out;
}

// The polygon grown by `by` pixels from its centre, for an outline drawn under it.
std::vector<glm::vec2> Grown(const std::vector<glm::vec2>& points, float by) {
    // The centre is the mean of the corners, not of the area, so many corners on one side pull it
    // that way.
    glm::vec2 c(0.0f);
    for (auto& q : points) c += q;
    c /= static_cast<float>(points.size());
    std::vector<glm::vec2> out;
    for (auto& q : points) {
        glm::vec2 d = q - c;
        // The lower bound keeps a corner that lies on the centre from dividing by zero; it simply
        // stays in place. Corners move along the ray from the centre, so edges move less than
        // `by`: pushing a square's corners out by 3 moves its sides by about 2.1.
        float len = std::max(1e-3f, std::sqrt(d.x * d.x + d.y * d.y));
        out.push_back(q + d / len * by);
    }
    return out;
}

void OutlinedPolygon(Painter& p, const std::vector<glm::vec2>& points, Color fill, float outline) {
    // The grown shape has to come first: the fill then covers all but its margin, and that margin
    // is the outline.
    p.FillPolygon(Grown(points, outline), Shade(fill, 0.45f));
    p.FillPolygon(points, fill);
}

void OutlinedCircle(Painter& p, float cx, float cy, float r, Color fill, float outline) {
    p.FillCircle(cx, cy, r + outline, Shade(fill, 0.45f));
    p.FillCircle(cx, cy, r, fill);
    // A faint highlight to the upper left. It reaches about 0.77 of the radius from the centre, so
    // it never crosses the rim.
    p.FillCircle(cx - r * 0.35f, cy - r * 0.35f, r * 0.28f, kWhite.WithAlpha(0.35f));
}

void GroundShadow(Painter& p, float cx, float cy, float r) {
    p.SoftCircle(cx, cy, r, Color(0, 0, 0, 0.22f), 0.3f);
}

void GlyphDisc(Painter& p, std::string_view glyph, float cx, float cy, float r) {
    // An empty glyph draws no disc at all, which is how a caller asks for an icon without a mark.
    if (glyph.empty()) return;
    p.FillCircle(cx, cy, r + 2, kInk.WithAlpha(0.85f));
    p.FillCircle(cx, cy, r, Color::FromBytes(255, 250, 236));
    // The text is a little smaller than its box: a radius of 20 gives 27-pixel text in a 40-pixel
    // square.
    int px = static_cast<int>(r * 1.35f);
    p.DrawText(glyph, cx - r, cy - r, 2 * r, 2 * r, px, kInk, engine::TextAnchor::MiddleCenter, true);
}

}  // namespace

// Up to 1 the factor darkens by scaling; above 1 the excess is the share of the way to white. A
// channel of 0.2 becomes 0.1 at 0.5 and 0.36 at 1.2, and from 2 upward the result is white. Mixing
// instead of multiplying keeps channels from passing 1 and lets even black grow lighter. Alpha is
// left as it was, so a translucent colour gives translucent tones.
Color Shade(Color c, float f) {
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    float t = std::min(1.0f, f - 1);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

// Paints one of eight silhouettes in the given tint. The variant chooses the form and the tint its
// main colour, so a few forms can yield many different icons.
void Material(Painter& p, int variant, Color tint, std::string_view glyph) {
    const float s = static_cast<float>(std::min(p.width(), p.height()));
    const float o = s * 0.03f;
    const Color dark = Shade(tint, 0.6f);
    const Color leaf = Color::FromBytes(96, 170, 74);
    GroundShadow(p, s * 0.5f, s * 0.86f, s * 0.34f);
    // The second remainder is for negative variants, because C++ keeps the sign: -3 leaves -3,
    // then 5 after adding 8. A variant of 10 wraps to 2, so each integer selects a form.
    switch (((variant % 8) + 8) % 8) {
        case 0: {  // a twig with a leaf
            // The outline is the same line made thicker by o on either side: at 100 pixels a
            // 19-pixel dark line lies under a 13-pixel one.
            p.Line(s * 0.2f, s * 0.78f, s * 0.8f, s * 0.24f, s * 0.13f + 2 * o, Shade(tint, 0.45f));
            p.Line(s * 0.2f, s * 0.78f, s * 0.8f, s * 0.24f, s * 0.13f, tint);
            p.Line(s * 0.52f, s * 0.5f, s * 0.64f, s * 0.72f, s * 0.07f, tint);
            OutlinedPolygon(p, Shape({{0.6f, 0.3f}, {0.82f, 0.12f}, {0.9f, 0.3f}, {0.72f, 0.42f}}, 0, 0, s),
                            leaf, o);
            break;
        }
        case 1: {  // a leaf
            auto shape = Shape({{0.5f, 0.1f},
                                {0.74f, 0.3f},
                                {0.8f, 0.52f},
                                {0.66f, 0.74f},
                                {0.5f, 0.86f},
                                {0.34f, 0.74f},
                                {0.2f, 0.52f},
                                {0.26f, 0.3f}},
                               0, 0, s);
            OutlinedPolygon(p, shape, tint, o);
            // The veins use the darker tint and follow the fill, which would otherwise cover them.
            p.Line(s * 0.5f, s * 0.18f, s * 0.5f, s * 0.9f, s * 0.035f, dark);
            p.Line(s * 0.5f, s * 0.45f, s * 0.66f, s * 0.34f, s * 0.025f, dark);
            p.Line(s * 0.5f, s * 0.6f, s * 0.34f, s * 0.48f, s * 0.025f, dark);
            break;
        }
        case 2: {  // a round fruit with stem and leaf
            OutlinedCircle(p, s * 0.5f, s * 0.56f, s * 0.3f, tint, o);
            p.Line(s * 0.5f, s * 0.3f, s * 0.54f, s * 0.14f, s * 0.05f, Color::FromBytes(110, 78, 46));
            OutlinedPolygon(p, Shape({{0.56f, 0.2f}, {0.76f, 0.1f}, {0.8f, 0.2f}, {0.62f, 0.28f}}, 0, 0, s),
                            leaf, o * 0.7f);
            break;
        }
        case 3: {  // a cone of scales
            // The half width runs 0.12, 0.17, 0.17, 0.12 down the four rows, so the cone bulges in
            // the middle. Rows are 0.14 apart while a scale is 0.18 high, so each row overlaps the
            // one above; alternating tones keep them distinct.
            for (int row = 0; row < 4; ++row) {
                float y = s * (0.28f + 0.14f * row);
                float half = s * (0.12f + 0.05f * (row < 2 ? row : 3 - row));
                for (float x : {-half, 0.0f, half})
                    OutlinedCircle(p, s * 0.5f + x * 0.8f, y, s * 0.09f, row % 2 ? tint : Shade(tint, 0.85f),
                                   o * 0.6f);
            }
            break;
        }
        case 4: {  // a nut with its cap
            // The nut comes before the cap: its top at 0.34 has to vanish under the cap, which
            // reaches down to 0.44.
            OutlinedCircle(p, s * 0.5f, s * 0.58f, s * 0.24f, tint, o);
            auto cap =
                Shape({{0.22f, 0.44f}, {0.3f, 0.28f}, {0.5f, 0.22f}, {0.7f, 0.28f}, {0.78f, 0.44f}}, 0, 0, s);
            OutlinedPolygon(p, cap, Shade(tint, 0.55f), o);
            p.Line(s * 0.5f, s * 0.24f, s * 0.52f, s * 0.12f, s * 0.05f, Shade(tint, 0.4f));
            break;
        }
        case 5: {  // a cluster of berries
            p.Line(s * 0.5f, s * 0.14f, s * 0.5f, s * 0.36f, s * 0.04f, Color::FromBytes(90, 120, 60));
            // Slightly different tones keep the berries apart where they touch, and the lowest is
            // drawn last so that it lies in front.
            OutlinedCircle(p, s * 0.36f, s * 0.5f, s * 0.15f, tint, o);
            OutlinedCircle(p, s * 0.64f, s * 0.5f, s * 0.15f, Shade(tint, 0.9f), o);
            OutlinedCircle(p, s * 0.5f, s * 0.7f, s * 0.15f, Shade(tint, 1.1f), o);
            break;
        }
        case 6: {  // a slab of wood with rings
            // Rectangles have no outline helper here, so a copy larger by o on each side is laid
            // underneath.
            p.FillRoundedRect(s * 0.14f - o, s * 0.3f - o, s * 0.72f + 2 * o, s * 0.44f + 2 * o, s * 0.12f,
                              Shade(tint, 0.45f));
            p.FillRoundedRect(s * 0.14f, s * 0.3f, s * 0.72f, s * 0.44f, s * 0.1f, tint);
            p.Ring(s * 0.72f, s * 0.52f, s * 0.12f, s * 0.03f, dark);
            p.Ring(s * 0.72f, s * 0.52f, s * 0.05f, s * 0.03f, dark);
            p.Line(s * 0.22f, s * 0.42f, s * 0.54f, s * 0.42f, s * 0.025f, dark);
            p.Line(s * 0.22f, s * 0.6f, s * 0.5f, s * 0.6f, s * 0.025f, dark);
            break;
        }
        // Only 7 arrives here, since the remainder above lies between 0 and 7. A ninth form needs
        // both eights in the switch changed as well.
        default: {  // a drop of resin or a shard
            auto drop = Shape({{0.5f, 0.1f},
                               {0.66f, 0.38f},
                               {0.74f, 0.58f},
                               {0.66f, 0.78f},
                               {0.5f, 0.86f},
                               {0.34f, 0.78f},
                               {0.26f, 0.58f},
                               {0.34f, 0.38f}},
                              0, 0, s);
            OutlinedPolygon(p, drop, tint, o);
            p.FillCircle(s * 0.42f, s * 0.56f, s * 0.07f, kWhite.WithAlpha(0.45f));
            break;
        }
    }
    // Placed last so that no silhouette covers it. With its 2-pixel rim the disc reaches 0.94 of
    // the side plus 2, so it fits inside the picture from about 34 pixels upward.
    GlyphDisc(p, glyph, s * 0.8f, s * 0.8f, s * 0.14f);
}

// Names are matched exactly, including case. Any other name gets the weapon's grey, and EquipShape
// falls back to the axe in the same way, so colour and shape still agree.
Color KindColor(std::string_view kind) {
    if (kind == "Backpack") return Color::FromBytes(196, 122, 64);
    if (kind == "Belt") return Color::FromBytes(140, 96, 60);
    if (kind == "Clothing") return Color::FromBytes(82, 146, 196);
    if (kind == "Hat") return Color::FromBytes(214, 172, 70);
    if (kind == "Pet") return Color::FromBytes(236, 160, 110);
    if (kind == "Shoe") return Color::FromBytes(150, 110, 180);
    return Color::FromBytes(170, 176, 186);  // Weapon
}

Color QualityColor(int q) {
    static const Color colors[] = {Color::FromBytes(150, 156, 160), Color::FromBytes(96, 178, 88),
                                   Color::FromBytes(70, 140, 220), Color::FromBytes(164, 96, 214),
                                   Color::FromBytes(240, 160, 50)};
    // Out-of-range qualities take the nearest end: -1 gives the first colour and 9 the last.
    return colors[std::clamp(q, 0, 4)];
}

// Draws the silhouette in the square with its top-left corner at (x, y) and side s. The caller's
// fill colours the main part, while details such as the buckle, the hat band and the axe handle
// keep fixed colours, even on a white badge.
void EquipShape(Painter& p, std::string_view kind, Color fill, float x, float y, float s) {
    const float o = s * 0.035f;
    const Color dark = Shade(fill, 0.5f);
    auto poly = [&](std::initializer_list<glm::vec2> unit, Color c) {
        OutlinedPolygon(p, Shape(unit, x, y, s), c, o);
    };
    if (kind == "Backpack") {
        p.FillRoundedRect(x + s * 0.2f - o, y + s * 0.22f - o, s * 0.6f + 2 * o, s * 0.66f + 2 * o, s * 0.14f,
                          dark);
        p.FillRoundedRect(x + s * 0.2f, y + s * 0.22f, s * 0.6f, s * 0.66f, s * 0.12f, fill);
        // The flap is a darker and the pocket a lighter tone of the fill, so both follow the
        // caller's colour. They lie inside the body and need no outline.
        p.FillRoundedRect(x + s * 0.26f, y + s * 0.22f, s * 0.48f, s * 0.24f, s * 0.1f, Shade(fill, 0.8f));
        p.FillRoundedRect(x + s * 0.3f, y + s * 0.58f, s * 0.4f, s * 0.2f, s * 0.06f, Shade(fill, 1.2f));
        p.Ring(x + s * 0.5f, y + s * 0.2f, s * 0.1f, s * 0.04f, dark);
    } else if (kind == "Belt") {
        p.FillRoundedRect(x + s * 0.06f, y + s * 0.4f, s * 0.88f, s * 0.2f, s * 0.06f, dark);
        p.FillRoundedRect(x + s * 0.08f, y + s * 0.42f, s * 0.84f, s * 0.16f, s * 0.05f, fill);
        // The buckle runs from 0.32 to 0.68 and the strap only from 0.4 to 0.6, so it stands out
        // above and below.
        p.StrokeRoundedRect(x + s * 0.38f, y + s * 0.32f, s * 0.24f, s * 0.36f, s * 0.04f, s * 0.06f,
                            Color::FromBytes(236, 200, 90));
    } else if (kind == "Clothing") {
        // The corners run once around the garment from the left of the neck and mirror each other
        // about x = 0.5; move a corner together with its partner, or the coat turns lopsided.
        poly({{0.32f, 0.16f},
              {0.42f, 0.2f},
              {0.58f, 0.2f},
              {0.68f, 0.16f},
              {0.9f, 0.34f},
              {0.8f, 0.48f},
              {0.72f, 0.42f},
              {0.72f, 0.86f},
              {0.28f, 0.86f},
              {0.28f, 0.42f},
              {0.2f, 0.48f},
              {0.1f, 0.34f}},
             fill);
        p.Line(x + s * 0.5f, y + s * 0.26f, x + s * 0.5f, y + s * 0.8f, s * 0.03f, dark);
    } else if (kind == "Hat") {
        p.FillRoundedRect(x + s * 0.08f - o, y + s * 0.62f - o, s * 0.84f + 2 * o, s * 0.16f + 2 * o,
                          s * 0.08f, dark);
        p.FillRoundedRect(x + s * 0.08f, y + s * 0.62f, s * 0.84f, s * 0.16f, s * 0.08f, fill);
        // The crown reaches down to 0.66, past the brim's top edge at 0.62, so the two join
        // without a gap. The band then covers the crown just above the brim.
        poly({{0.26f, 0.66f}, {0.3f, 0.28f}, {0.5f, 0.2f}, {0.7f, 0.28f}, {0.74f, 0.66f}}, fill);
        p.FillRect(x + s * 0.28f, y + s * 0.52f, s * 0.44f, s * 0.08f, Color::FromBytes(180, 60, 50));
    } else if (kind == "Pet") {
        // The ears are drawn before the head so that its circle hides their lower corners.
        poly({{0.2f, 0.42f}, {0.24f, 0.14f}, {0.42f, 0.3f}}, fill);
        poly({{0.8f, 0.42f}, {0.76f, 0.14f}, {0.58f, 0.3f}}, fill);
        OutlinedCircle(p, x + s * 0.5f, y + s * 0.54f, s * 0.3f, fill, o);
        p.FillCircle(x + s * 0.39f, y + s * 0.5f, s * 0.05f, kInk);
        p.FillCircle(x + s * 0.61f, y + s * 0.5f, s * 0.05f, kInk);
        p.FillCircle(x + s * 0.5f, y + s * 0.62f, s * 0.04f, Color::FromBytes(200, 80, 90));
    } else if (kind == "Shoe") {
        poly({{0.22f, 0.16f}, {0.5f, 0.16f}, {0.52f, 0.5f}, {0.86f, 0.62f}, {0.9f, 0.8f}, {0.16f, 0.8f}},
             fill);
        // The sole begins above the shoe's lower edge at 0.8 and ends 0.02 below it, so it covers
        // the edge and its outline there.
        p.FillRect(x + s * 0.16f, y + s * 0.74f, s * 0.74f, s * 0.08f, dark);
    } else {  // Weapon: the gathering axe
        // The handle is drawn twice along one line, dark at 0.1 and lighter at 0.07, which leaves
        // a thin rim on both sides. The head comes last and covers the handle's upper end.
        p.Line(x + s * 0.3f, y + s * 0.88f, x + s * 0.62f, y + s * 0.16f, s * 0.1f,
               Color::FromBytes(90, 60, 36));
        p.Line(x + s * 0.3f, y + s * 0.88f, x + s * 0.62f, y + s * 0.16f, s * 0.07f,
               Color::FromBytes(150, 104, 62));
        poly({{0.5f, 0.14f}, {0.84f, 0.1f}, {0.9f, 0.3f}, {0.8f, 0.46f}, {0.56f, 0.36f}}, fill);
    }
}

void Equipment(Painter& p, std::string_view kind, int tier) {
    const float s = static_cast<float>(std::min(p.width(), p.height()));
    // Tiers count from 0 but start at the second quality colour: tier 0 is green, tier 3 orange.
    // Higher tiers are clamped to orange as well.
    Color q = QualityColor(tier + 1);
    p.FillRoundedRect(s * 0.04f, s * 0.04f, s * 0.92f, s * 0.92f, s * 0.18f, Shade(q, 0.55f));
    p.VerticalGradient(s * 0.08f, s * 0.08f, s * 0.84f, s * 0.84f, Shade(q, 1.35f), q);
    EquipShape(p, kind, KindColor(kind), s * 0.14f, s * 0.1f, s * 0.72f);
    // One more dot than the tier: tier 0 shows one, tier 3 four, the last at 0.56 of the side.
    // Unlike the colour this is not clamped, so by tier 6 the row has reached the card's frame at
    // 0.92.
    for (int i = 0; i <= tier; ++i)
        p.FillCircle(s * (0.2f + 0.12f * i), s * 0.86f, s * 0.045f, Color::FromBytes(255, 236, 140));
}

void KindBadge(Painter& p, std::string_view kind) {
    const float s = static_cast<float>(std::min(p.width(), p.height()));
    p.FillCircle(s / 2, s / 2, s * 0.48f, Shade(KindColor(kind), 0.5f));
    p.FillCircle(s / 2, s / 2, s * 0.44f, KindColor(kind));
    // Plain white on the kind's own colour, so the silhouette stays readable where a tinted shape
    // would blend into the disc.
    EquipShape(p, kind, kWhite, s * 0.18f, s * 0.16f, s * 0.64f);
}

void Blueprint(Painter& p, std::string_view kind) {
    const float s = static_cast<float>(std::min(p.width(), p.height()));
    const Color paper = Color::FromBytes(58, 112, 186);
    p.FillRoundedRect(s * 0.1f, s * 0.06f, s * 0.8f, s * 0.88f, s * 0.06f, Shade(paper, 0.6f));
    p.FillRoundedRect(s * 0.12f, s * 0.08f, s * 0.76f, s * 0.84f, s * 0.05f, paper);
    for (int i = 1; i < 6; ++i) {
        float t = 0.08f + 0.14f * i;
        p.Line(s * 0.12f, s * t, s * 0.88f, s * t, 1.0f, kWhite.WithAlpha(0.18f));
        p.Line(s * (0.12f + 0.126f * i), s * 0.08f, s * (0.12f + 0.126f * i), s * 0.92f, 1.0f,
               kWhite.WithAlpha(0.18f));
    }
    // The fill is slightly translucent, and Shade keeps that alpha for its darker tones.
    EquipShape(p, kind, Color(0.85f, 0.93f, 1.0f, 0.9f), s * 0.2f, s * 0.18f, s * 0.6f);
    // A folded corner.
    p.FillPolygon(Shape({{0.72f, 0.92f}, {0.88f, 0.76f}, {0.88f, 0.92f}}, 0, 0, s), Shade(paper, 1.3f));
}

// Paints a side view facing right. Width and height are scaled separately here, so the picture may
// be oblong; radii come from the height alone, which keeps wheels round. A name that matches none
// of the cases gives a plain car with a full-length cabin.
void Vehicle(Painter& p, std::string_view name, Color body) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const Color tyre = Color::FromBytes(46, 46, 52);
    const Color glass = Color::FromBytes(190, 226, 240);
    // These wheels share one axle height, 0.78, so vehicles with different bodies stand at a
    // similar level.
    auto wheel = [&](float cx, float r) {
        p.FillCircle(cx, h * 0.78f, r, tyre);
        p.FillCircle(cx, h * 0.78f, r * 0.45f, Color::FromBytes(200, 200, 206));
    };
    // Takes two opposite corners as fractions, unlike the painter's calls, which take a size. The
    // border is a fixed 2 pixels and does not grow with the picture.
    auto box = [&](float x0, float y0, float x1, float y1, Color c, float radius) {
        p.FillRoundedRect(w * x0 - 2, h * y0 - 2, w * (x1 - x0) + 4, h * (y1 - y0) + 4, radius + 2,
                          Shade(c, 0.5f));
        p.FillRoundedRect(w * x0, h * y0, w * (x1 - x0), h * (y1 - y0), radius, c);
    };
    p.SoftCircle(w * 0.5f, h * 0.9f, w * 0.42f, Color(0, 0, 0, 0.18f), 0.2f);
    const bool bike = name == "bike" || name == "cargo_bike" || name == "tricycle";
    if (bike) {
        float r = h * 0.17f;
        wheel(w * 0.25f, r);
        wheel(w * 0.72f, r);
        // The third wheel is smaller but sits on the same axle line, so its lower edge ends a
        // little above that of the others.
        if (name == "tricycle") wheel(w * 0.5f, r * 0.8f);
        p.Line(w * 0.25f, h * 0.78f, w * 0.45f, h * 0.5f, h * 0.06f, body);
        p.Line(w * 0.45f, h * 0.5f, w * 0.72f, h * 0.78f, h * 0.06f, body);
        p.Line(w * 0.45f, h * 0.5f, w * 0.66f, h * 0.42f, h * 0.06f, body);
        p.Line(w * 0.4f, h * 0.42f, w * 0.5f, h * 0.42f, h * 0.05f, tyre);
        if (name == "cargo_bike") box(0.08f, 0.3f, 0.36f, 0.6f, Color::FromBytes(214, 170, 100), h * 0.04f);
        // Two-wheelers and the tractor return early, because the cabin, window and headlight below
        // suit only closed vehicles.
        return;
    }
    if (name == "tractor") {
        box(0.1f, 0.42f, 0.7f, 0.68f, body, h * 0.05f);
        box(0.48f, 0.16f, 0.8f, 0.5f, Shade(body, 0.85f), h * 0.04f);
        box(0.54f, 0.22f, 0.74f, 0.42f, glass, h * 0.02f);
        p.FillRect(w * 0.2f, h * 0.22f, w * 0.04f, h * 0.2f, tyre);
        // The large rear wheel has its own centre at 0.72 so that its bottom, 0.94, comes close to
        // the front wheel's 0.91. Both are drawn after the body to stand in front of it.
        p.FillCircle(w * 0.68f, h * 0.72f, h * 0.22f, tyre);
        p.FillCircle(w * 0.68f, h * 0.72f, h * 0.1f, Color::FromBytes(230, 190, 60));
        wheel(w * 0.22f, h * 0.13f);
        return;
    }
    // A plain car's cabin, which the tests below narrow or raise by name. The commas join the
    // assignments into one statement, so each `if` governs all of them; with semicolons the later
    // ones would run for every vehicle.
    float cabinFrom = 0.12f, cabinTo = 0.88f, roof = 0.3f;
    if (name == "hatchback") cabinFrom = 0.24f, cabinTo = 0.72f;
    if (name == "pickup") cabinFrom = 0.4f, cabinTo = 0.74f;
    if (name == "van") roof = 0.2f;
    if (name == "truck" || name == "lorry") cabinFrom = 0.66f, cabinTo = 0.9f, roof = 0.26f;
    // Body first, then the cabin, whose lower edge at 0.52 overlaps the body's top at 0.48. Drawn
    // the other way round, the body's dark border would cut across the cabin.
    box(0.06f, 0.48f, 0.94f, 0.74f, body, h * 0.06f);
    box(cabinFrom, roof, cabinTo, 0.52f, body, h * 0.06f);
    // The load box ends at 0.62, just short of the cabin at 0.66, so a gap remains. A lorry's box
    // starts higher, at 0.12 instead of 0.22, and that height and a third wheel set it apart from
    // a truck.
    if (name == "truck" || name == "lorry")
        box(0.06f, name == "lorry" ? 0.12f : 0.22f, 0.62f, 0.62f, Color::FromBytes(236, 232, 220), h * 0.03f);
    // Keeps the glass in the front half: a plain car's window runs from 0.54 to 0.83, while a
    // truck's cabin already starts further forward and gives 0.7 to 0.85.
    float gx = std::max(cabinFrom, 0.5f);
    box(gx + 0.04f, roof + 0.05f, cabinTo - 0.05f, 0.46f, glass, h * 0.03f);
    p.FillCircle(w * 0.93f, h * 0.56f, h * 0.04f, Color::FromBytes(255, 236, 150));
    wheel(w * 0.24f, h * 0.14f);
    wheel(w * 0.76f, h * 0.14f);
    if (name == "lorry") wheel(w * 0.42f, h * 0.14f);
}

void Logo(Painter& p, std::string_view letter, Color color) {
    const float s = static_cast<float>(std::min(p.width(), p.height()));
    p.FillCircle(s / 2, s / 2, s * 0.48f, Shade(color, 0.5f));
    p.FillCircle(s / 2, s / 2, s * 0.43f, color);
    p.Ring(s / 2, s / 2, s * 0.36f, s * 0.03f, kWhite.WithAlpha(0.6f));
    // The text box is the whole picture, so centring needs no measuring of the letter. The size
    // suits a single letter; a longer text would run into the ring.
    p.DrawText(letter, 0, 0, s, s, static_cast<int>(s * 0.46f), kWhite, engine::TextAnchor::MiddleCenter,
               true);
}

void Coin(Painter& p) {
    const float s = static_cast<float>(std::min(p.width(), p.height()));
    // The dark disc is the same size but 0.04 lower, so it shows only as a crescent below and
    // gives the coin its thickness.
    p.FillCircle(s / 2, s / 2 + s * 0.04f, s * 0.42f, Color::FromBytes(176, 116, 24));
    p.FillCircle(s / 2, s / 2, s * 0.42f, Color::FromBytes(246, 190, 48));
    p.Ring(s / 2, s / 2, s * 0.32f, s * 0.04f, Color::FromBytes(214, 146, 30));
    p.FillPolygon(Shape({{0.5f, 0.3f},
                         {0.56f, 0.44f},
                         {0.7f, 0.45f},
                         {0.59f, 0.54f},
                         {0.63f, 0.68f},
                         {0.5f, 0.6f},
                         {0.37f, 0.68f},
                         {0.41f, 0.54f},
                         {0.3f, 0.45f},
                         {0.44f, 0.44f}},
                        0, 0, s),
                  Color::FromBytes(255, 236, 150));
}

void Diamond(Painter& p) {
    const float s = static_cast<float>(std::min(p.width(), p.height()));
    auto outer =
        Shape({{0.2f, 0.36f}, {0.34f, 0.18f}, {0.66f, 0.18f}, {0.8f, 0.36f}, {0.5f, 0.84f}}, 0, 0, s);
    // The whole stone is filled and outlined first; the darker lower part and the bright facet are
    // then laid on it without outlines, so they read as cut faces and not as separate pieces.
    OutlinedPolygon(p, outer, Color::FromBytes(86, 206, 236), s * 0.03f);
    p.FillPolygon(Shape({{0.2f, 0.36f}, {0.8f, 0.36f}, {0.5f, 0.84f}}, 0, 0, s),
                  Color::FromBytes(58, 160, 214));
    p.FillPolygon(Shape({{0.34f, 0.18f}, {0.5f, 0.36f}, {0.2f, 0.36f}}, 0, 0, s),
                  Color::FromBytes(170, 236, 250));
}

// Draws a symbol for the type on a common green disc. A type that matches none of the names gets
// the bolt.
void Gain(Painter& p, std::string_view gainType) {
    const float s = static_cast<float>(std::min(p.width(), p.height()));
    const Color bg = Color::FromBytes(64, 120, 92);
    p.FillCircle(s / 2, s / 2, s * 0.47f, Shade(bg, 0.6f));
    p.FillCircle(s / 2, s / 2, s * 0.43f, bg);
    const Color c = Color::FromBytes(250, 240, 200);
    if (gainType == "CollectRange") {  // a magnet
        p.Ring(s / 2, s * 0.44f, s * 0.2f, s * 0.1f, Color::FromBytes(220, 70, 60));
        // Painted in the disc's own colour, this covers the ring's sides below its centre so that
        // straight legs can replace them. It has to come after the ring and before the legs, and
        // it works only on that plain background.
        p.FillRect(s * 0.25f, s * 0.44f, s * 0.5f, s * 0.22f, bg);
        p.FillRect(s * 0.25f, s * 0.44f, s * 0.1f, s * 0.16f, Color::FromBytes(220, 70, 60));
        p.FillRect(s * 0.65f, s * 0.44f, s * 0.1f, s * 0.16f, Color::FromBytes(220, 70, 60));
        // The pale tips start 0.02 above the ends of the legs, so no background shows between
        // them.
        p.FillRect(s * 0.25f, s * 0.58f, s * 0.1f, s * 0.08f, c);
        p.FillRect(s * 0.65f, s * 0.58f, s * 0.1f, s * 0.08f, c);
    } else if (gainType == "HarvestRange") {
        EquipShape(p, "Weapon", c, s * 0.18f, s * 0.16f, s * 0.64f);
    } else if (gainType == "Speed") {  // a winged boot
        EquipShape(p, "Shoe", c, s * 0.22f, s * 0.2f, s * 0.6f);
        for (int i = 0; i < 3; ++i)
            p.Line(s * 0.14f, s * (0.36f + 0.1f * i), s * 0.3f, s * (0.36f + 0.1f * i), s * 0.04f,
                   c.WithAlpha(0.8f));
    } else {  // SpeedChance: a bolt
        OutlinedPolygon(p,
                        Shape({{0.56f, 0.14f},
                               {0.3f, 0.54f},
                               {0.48f, 0.54f},
                               {0.42f, 0.86f},
                               {0.7f, 0.42f},
                               {0.52f, 0.42f}},
                              0, 0, s),
                        Color::FromBytes(250, 214, 70), s * 0.025f);
    }
}

void Padlock(Painter& p, float cx, float cy, float size) {
    const Color c = Color::FromBytes(120, 124, 130);
    p.Ring(cx, cy - size * 0.2f, size * 0.24f, size * 0.08f, c);
    // The body is drawn after the ring and hides its lower part, which leaves the arch of a
    // shackle.
    p.FillRoundedRect(cx - size * 0.36f, cy - size * 0.12f, size * 0.72f, size * 0.56f, size * 0.08f, c);
    p.FillCircle(cx, cy + size * 0.12f, size * 0.08f, Color::FromBytes(60, 60, 66));
}

void Buff(Painter& p, std::string_view buff, bool locked) {
    const float s = static_cast<float>(std::min(p.width(), p.height()));
    Color bg = Color::FromBytes(236, 176, 64);
    if (buff == "Giant") bg = Color::FromBytes(210, 96, 80);
    if (buff == "RapidBushes") bg = Color::FromBytes(90, 170, 100);
    // Comes after the tests by name, so a locked buff is grey whatever it is. DoubleSeeds has no
    // test of its own and keeps the amber set at the start.
    if (locked) bg = Color::Gray(0.55f);
    p.FillRoundedRect(s * 0.06f, s * 0.06f, s * 0.88f, s * 0.88f, s * 0.2f, Shade(bg, 0.55f));
    p.VerticalGradient(s * 0.1f, s * 0.1f, s * 0.8f, s * 0.8f, Shade(bg, 1.3f), bg);
    const Color c = locked ? Color::Gray(0.85f) : Color::FromBytes(255, 248, 226);
    if (buff == "DoubleSeeds") {
        // The same seed twice, moved 0.13 of the side left and right. Shape expects its offset in
        // pixels, hence the product with s: about 12.5 pixels each way at 96.
        for (float dx : {-0.13f, 0.13f}) {
            auto seed = Shape(
                {{0.5f, 0.28f}, {0.6f, 0.46f}, {0.58f, 0.62f}, {0.5f, 0.7f}, {0.42f, 0.62f}, {0.4f, 0.46f}},
                dx * s, 0, s);
            OutlinedPolygon(p, seed, c, s * 0.02f);
        }
        p.DrawText("x2", s * 0.5f, s * 0.62f, s * 0.4f, s * 0.3f, static_cast<int>(s * 0.22f), c,
                   engine::TextAnchor::MiddleCenter, true);
    } else if (buff == "Giant") {
        OutlinedPolygon(p,
                        Shape({{0.5f, 0.16f},
                               {0.78f, 0.46f},
                               {0.6f, 0.46f},
                               {0.6f, 0.82f},
                               {0.4f, 0.82f},
                               {0.4f, 0.46f},
                               {0.22f, 0.46f}},
                              0, 0, s),
                        c, s * 0.02f);
    } else {
        // Two bushes with speed streaks to their left. Any buff name not matched above ends here
        // too.
        OutlinedCircle(p, s * 0.38f, s * 0.56f, s * 0.16f, c, s * 0.02f);
        OutlinedCircle(p, s * 0.6f, s * 0.5f, s * 0.2f, c, s * 0.02f);
        for (int i = 0; i < 3; ++i)
            p.Line(s * 0.14f, s * (0.3f + 0.12f * i), s * 0.26f, s * (0.3f + 0.12f * i), s * 0.04f, c);
    }
    // Drawn over the symbol, which stays visible in pale grey, so a locked buff can still be
    // recognised.
    if (locked) Padlock(p, s * 0.72f, s * 0.72f, s * 0.36f);
}

// Each layer is inset 3 pixels more and has a radius 3 smaller, so the curves keep a common centre
// and the outline an even width. A radius of 6 or less would leave the top layer none. In a
// 56-pixel panel that light band ends at 23.6, just within a 24-pixel border, so slicing does not
// stretch it.
void Panel(Painter& p, Color fill, Color outline, float radius) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.FillRoundedRect(0, 0, w, h, radius, outline);
    p.FillRoundedRect(3, 3, w - 6, h - 6, radius - 3, fill);
    p.FillRoundedRect(6, 6, w - 12, (h - 12) * 0.4f, radius - 6, Shade(fill, 1.12f));
}

void Digit(Painter& p, char digit) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const std::string text(1, digit);
    const int px = static_cast<int>(h * 0.9f);
    // Four dark copies moved 3 pixels diagonally form the outline, and the golden digit has to
    // follow them. The offset is fixed, so the outline looks thinner on larger sprites.
    for (float dx : {-3.0f, 3.0f})
        for (float dy : {-3.0f, 3.0f})
            p.DrawText(text, dx, dy, w, h, px, Color::FromBytes(120, 60, 20),
                       engine::TextAnchor::MiddleCenter, true);
    p.DrawText(text, 0, 0, w, h, px, Color::FromBytes(255, 214, 80), engine::TextAnchor::MiddleCenter, true);
}

void Finger(Painter& p) {
    const float s = static_cast<float>(std::min(p.width(), p.height()));
    const Color skin = Color::FromBytes(255, 226, 196);
    const Color line = Color::FromBytes(120, 80, 60);
    // A pointing hand, the fingertip at the top-left.
    p.Line(s * 0.22f, s * 0.12f, s * 0.4f, s * 0.5f, s * 0.17f, line);
    // The same segment, narrower, so 0.025 of the side stays dark on each edge of the finger.
    p.Line(s * 0.22f, s * 0.12f, s * 0.4f, s * 0.5f, s * 0.12f, skin);
    // The palm comes after the finger and covers its lower end, so the two read as one hand.
    p.FillRoundedRect(s * 0.3f, s * 0.42f, s * 0.5f, s * 0.46f, s * 0.16f, line);
    p.FillRoundedRect(s * 0.33f, s * 0.45f, s * 0.44f, s * 0.4f, s * 0.14f, skin);
    // Three short strokes at 0.46, 0.56 and 0.66 suggest the folded fingers.
    for (int i = 0; i < 3; ++i)
        p.Line(s * (0.46f + 0.1f * i), s * 0.46f, s * (0.46f + 0.1f * i), s * 0.56f, s * 0.02f,
               line.WithAlpha(0.6f));
}

}  // namespace grove::content::art

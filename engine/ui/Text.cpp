/*
 * Draws a string as one textured quad and measures it for layout. SettingsFor turns the fields
 * into a request in pixels, which Populate renders and the preferred sizes only measure; results
 * are divided by the scale to return to canvas units. Populate keeps the last texture and renders
 * again only when the request, the rectangle's height or the best-fit fields differ.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/detail/TextRenderer.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
float ScaleOf(const Graphic& g) {
    Canvas* c = g.canvas();
    return c ? c->scaleFactor() : 1.0f;
}
}  // namespace

TextSettings Text::SettingsFor(float scale, const Rect& r) const {
    TextSettings s;
    s.text = text;
    s.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    // Alpha is left out of the request and put on the quad instead, so fading a text reuses its
    // texture.
    s.color = drawColor().WithAlpha(1);
    // 0 stands for no wrapping, so a rectangle with no width asks for 1 pixel rather than 0.
    s.wrapWidth = horizontalOverflow == HorizontalWrap::Wrap
                      ? std::max(1, static_cast<int>(r.width * scale + 0.5f))
                      : 0;
    s.alignment = alignment;
    s.richText = supportRichText;
    s.bold = bold;
    s.lineSpacing = lineSpacing;
    return s;
}

void Text::Populate(UIMesh& mesh, const UIDrawContext& context) {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    Rect r = rt->rect();
    float scale = context.scaleFactor > 0 ? context.scaleFactor : 1.0f;
    TextSettings request = SettingsFor(scale, r);
    glm::ivec3 fit(resizeTextForBestFit ? 1 : 0, resizeTextMinSize, resizeTextMaxSize);
    // The request holds the wrap width but not the height, which best fit also depends on, so the
    // height is compared separately.
    if (!(request == cache_.request) || r.height != cache_.rectHeight || fit != cache_.bestFit ||
        !cache_.texture) {
        cache_.request = request;
        cache_.rectHeight = r.height;
        cache_.bestFit = fit;
        TextSettings use = request;
        cache_.usedSize = fontSize;
        if (resizeTextForBestFit) {
            int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
            // Tries sizes from the largest down, measuring each; fontSize plays no part. If none
            // fits, the loop runs out with the smallest size still in use.
            for (int size = hi; size >= lo; --size) {
                use.pixelSize = std::max(1, static_cast<int>(std::lround(size * scale)));
                cache_.usedSize = size;
                glm::ivec2 m = TextRenderer::Measure(use);
                if (m.x <= r.width * scale + 0.5f && m.y <= r.height * scale + 0.5f) break;
            }
        }
        cache_.texture = TextRenderer::GetTexture(use);
    }
    Texture* tex = cache_.texture.get();
    if (!tex) return;
    float tw = tex->width() / scale, th = tex->height() / scale;
    float x = r.x + (r.width - tw) * HorizontalFraction(alignment);
    // The spare height is shared out by the alignment: with 100 high, text 40 high and a fraction
    // of 0.5, the top sits 30 below the rectangle's. Text taller than the rectangle makes the
    // spare negative and sticks out.
    float top = r.yMax() - (r.height - th) * VerticalFraction(alignment);
    mesh.texture = tex;
    mesh.snapToPixels = true;
    // White, because the request already gave the texture its colour.
    mesh.AddQuad({x, top - th, tw, th}, {0, 0, 1, 1}, Color(1, 1, 1, drawColor().a));
}

float Text::preferredWidth() const {
    float scale = ScaleOf(*this);
    // The empty rectangle is harmless here: it only feeds the wrap width, which is replaced next.
    TextSettings s = SettingsFor(scale, {});
    s.wrapWidth = 0;
    return TextRenderer::Measure(s).x / scale;
}

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    float scale = ScaleOf(*this);
    TextSettings s = SettingsFor(scale, rt ? rt->rect() : Rect{});
    return TextRenderer::Measure(s).y / scale;
}

}  // namespace engine

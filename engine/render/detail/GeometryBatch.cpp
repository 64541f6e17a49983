/*
 * Triangles gather in vertices_ and indices_ until a state change, a direct fill, a new picture or
 * a call to Flush sends them on. SetState comes before the geometry it applies to, because one
 * texture, blend mode and clip hold for the whole gathered list. On the software renderer a flush
 * looks for neighbouring triangles that form rectangles, gives those to DrawRect and the runs
 * between them to DrawTriangles, in the order they were added so that overlaps come out right. An
 * open picture takes part of this drawing first, and is closed before anything that cannot go into
 * it reaches the renderer.
 */
#include "engine/render/detail/GeometryBatch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Texture.h"
#include "engine/render/detail/TriangleSpans.h"

namespace engine {
namespace {

// Compares bit patterns, so 0.0 and -0.0 count as different. Such a pair gets two indices instead
// of a shared one, which keeps AsRect from seeing a rectangle there.
bool Same(const SDL_Vertex& a, const SDL_Vertex& b) {
    return std::memcmp(&a, &b, sizeof(SDL_Vertex)) == 0;
}

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

void GeometryBatch::Begin(SDL_Renderer* renderer, SDL_Surface* target) {
    // Must run before renderer_ is replaced, since an open picture is copied to the renderer it
    // was begun on.
    EndPicture();
    renderer_ = renderer;
    target_ = target;
    SDL_RendererInfo info;
    software_ =
        renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // Triangles still waiting here are dropped, not drawn; a caller who wants them calls Flush
    // first.
    vertices_.clear();
    indices_.clear();
    texture_ = nullptr;
    gpu_ = nullptr;
    blend_ = SDL_BLENDMODE_BLEND;
    clipped_ = false;
    clipApplied_ = false;
    drawCalls_ = 0;
    // Puts the renderer in the state that clipApplied_ = false records. ApplyClip skips calls on
    // the strength of that record.
    if (renderer_) SDL_RenderSetClipRect(renderer_, nullptr);
}

bool GeometryBatch::SetState(Texture* texture, SDL_BlendMode blend, const SDL_Rect* clip) {
    // The software renderer draws a texture still made a region at a time from copies of its
    // regions (made as they are drawn), not from one of the whole texture.
    const bool regional = software_ && texture && texture->hasRegions();
    // A texture drawn by regions leaves gpu null on purpose: DrawRect then asks for the region it
    // needs, and WholeTexture makes the full copy only if something needs it.
    SDL_Texture* gpu = texture && renderer_ && !regional ? texture->Get(renderer_) : nullptr;
    if (texture && !gpu && !regional) return false;
    bool sameClip = clip ? (clipped_ && SDL_RectEquals(clip, &clip_)) : !clipped_;
    // Once WholeTexture has set gpu_ for a texture that is still regional, gpu is null here and
    // the two differ, so the next call flushes and goes back to drawing by region.
    if (texture == texture_ && gpu == gpu_ && blend == blend_ && sameClip) return true;
    // Has to come before the assignments: the gathered triangles are drawn with the members as
    // they stand.
    Flush();
    texture_ = texture;
    gpu_ = gpu;
    blend_ = blend;
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
    return true;
}

void GeometryBatch::PaintRegions(const SDL_Vertex* v, int count) {
    if (!texture_ || !texture_->hasUnpaintedRegions() || count <= 0) return;
    // The box around all texture coordinates is what gets painted, so a turned quad may ask for
    // more texels than it samples.
    float u0 = v[0].tex_coord.x, u1 = u0, v0 = v[0].tex_coord.y, v1 = v0;
    for (int i = 1; i < count; ++i) {
        u0 = std::min(u0, v[i].tex_coord.x), u1 = std::max(u1, v[i].tex_coord.x);
        v0 = std::min(v0, v[i].tex_coord.y), v1 = std::max(v1, v[i].tex_coord.y);
    }
    // The texels the coordinates span (a filtered sample past them reads a region's margin).
    const float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
    // Keeps float error at a texel border from pulling in the neighbouring texel. With a width of
    // 64, coordinates 0.25 to 0.5 give texels 16 to 32, and a product of 32.0005 still ends at 32.
    constexpr float kSlack = 1e-3f;
    const int x0 = static_cast<int>(std::floor(u0 * tw + kSlack)),
              y0 = static_cast<int>(std::floor(v0 * th + kSlack));
    const int x1 = static_cast<int>(std::ceil(u1 * tw - kSlack)),
              y1 = static_cast<int>(std::ceil(v1 * th - kSlack));
    // At least one texel is asked for. When all vertices share the coordinate 0.5 on a width of
    // 64, both ends come to 32 and the width would otherwise be 0.
    texture_->PaintRegions({x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)});
}

// One or two vertices left over after the last full triangle are ignored.
void GeometryBatch::AddTriangles(const SDL_Vertex* v, int count) {
    PaintRegions(v, count);
    for (int t = 0; t + 2 < count; t += 3) {
        // Corners shared with the previous triangle reuse its indices, so the two halves of a
        // quad read as one rectangle.
        size_t n = indices_.size();
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex& vert = v[t + k];
            int index = -1;
            // n is taken before this triangle adds anything, so the search covers just the three
            // indices of the triangle before it, even one from an earlier call. On an empty list
            // the loop does not run.
            for (size_t j = n >= 3 ? n - 3 : n; j < n && index < 0; ++j)
                if (Same(vertices_[static_cast<size_t>(indices_[j])], vert)) index = indices_[j];
            if (index < 0) {
                index = static_cast<int>(vertices_.size());
                vertices_.push_back(vert);
            }
            indices_.push_back(index);
        }
    }
}

void GeometryBatch::AddQuad(const SDL_Vertex c[4]) {
    PaintRegions(c, 4);
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), c, c + 4);
    // The diagonal from corner 0 to corner 2 is shared, the form AsRect looks for. With 10
    // vertices gathered before, the indices are 10, 11, 12 and 10, 12, 13.
    const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices_.insert(indices_.end(), idx, idx + 6);
}

// `indices` count from the start of `v` and are moved up by the vertices already gathered. They
// must lie within 0 to vertexCount - 1, and indexCount must be a multiple of three, or the
// triangles added later would be grouped wrongly.
void GeometryBatch::AddIndexed(const SDL_Vertex* v, int vertexCount, const int* indices, int indexCount) {
    PaintRegions(v, vertexCount);
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + vertexCount);
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

// Works on indices first and positions second: six indices must name four distinct vertices with
// two in common, and these must then sit exactly on the corners of a box. A false result sends the
// triangles down the general path, so strictness costs speed only.
bool GeometryBatch::AsRect(size_t first, Rect& rect) const {
    const int* idx = &indices_[first];
    // Four corners, the two shared ones on a diagonal.
    int corners[4], count = 0, shared[2], sharedCount = 0;
    for (int i = 0; i < 6; ++i) {
        bool seen = false;
        for (int k = 0; k < count; ++k) seen |= corners[k] == idx[i];
        if (!seen) {
            if (count == 4) return false;
            corners[count++] = idx[i];
        }
    }
    if (count != 4) return false;
    // For indices 0, 1, 2, 0, 2, 3 the corners are 0 to 3 and the shared ones 0 and 2. A triangle
    // that repeats an index, as in 0, 0, 1, 0, 2, 3, finds 0 twice and is refused below.
    for (int i = 0; i < 3; ++i)
        for (int k = 3; k < 6; ++k)
            if (idx[i] == idx[k] && sharedCount < 2) shared[sharedCount++] = idx[i];
    if (sharedCount != 2 || shared[0] == shared[1]) return false;
    const SDL_Vertex& a = vertices_[static_cast<size_t>(shared[0])];
    const SDL_Vertex& b = vertices_[static_cast<size_t>(shared[1])];
    float x0 = std::min(a.position.x, b.position.x), x1 = std::max(a.position.x, b.position.x);
    float y0 = std::min(a.position.y, b.position.y), y1 = std::max(a.position.y, b.position.y);
    // Written as negations so that NaN positions fail along with empty rectangles.
    if (!(x1 > x0) || !(y1 > y0)) return false;
    // Texture coordinates at the left, right, top and bottom edges.
    float u[2] = {0, 0}, v[2] = {0, 0};
    bool uSet[2] = {false, false}, vSet[2] = {false, false};
    bool cornerUsed[4] = {false, false, false, false};
    const SDL_Color color = a.color;
    for (int c : corners) {
        const SDL_Vertex& p = vertices_[static_cast<size_t>(c)];
        if (!SameColor(p.color, color)) return false;
        // Exact comparison: each corner must take its own slot, numbered 0 to 3 from top-left to
        // bottom-right. A turned or skewed quad has a corner off the box and fails.
        int ix = p.position.x == x0 ? 0 : p.position.x == x1 ? 1 : -1;
        int iy = p.position.y == y0 ? 0 : p.position.y == y1 ? 1 : -1;
        if (ix < 0 || iy < 0 || cornerUsed[iy * 2 + ix]) return false;
        cornerUsed[iy * 2 + ix] = true;
        // Corners on the same vertical edge must agree in u, and those on the same horizontal edge
        // in v, which rules out a texture turned inside an upright quad.
        if (uSet[ix] && u[ix] != p.tex_coord.x) return false;
        if (vSet[iy] && v[iy] != p.tex_coord.y) return false;
        u[ix] = p.tex_coord.x, v[iy] = p.tex_coord.y;
        uSet[ix] = vSet[iy] = true;
    }
    rect.dst = {x0, y0, x1 - x0, y1 - y0};
    rect.color = color;
    // rect.src is left as it was; DrawRect does not read it without a texture.
    if (!texture_) return true;
    // Upright texture coordinates that land on whole texels.
    if (!(u[1] > u[0]) || !(v[1] > v[0])) return false;
    const float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
    float sx0 = u[0] * tw, sx1 = u[1] * tw, sy0 = v[0] * th, sy1 = v[1] * th;
    // The product with the texture size is seldom exact, hence the tolerance. On a width of 128, u
    // from 0.25 to 0.75 gives a source starting at 32 and 64 wide.
    auto whole = [](float f) { return std::abs(f - std::round(f)) < 1e-3f; };
    if (!whole(sx0) || !whole(sx1) || !whole(sy0) || !whole(sy1)) return false;
    rect.src = {static_cast<int>(std::lround(sx0)), static_cast<int>(std::lround(sy0)),
                static_cast<int>(std::lround(sx1 - sx0)), static_cast<int>(std::lround(sy1 - sy0))};
    return true;
}

bool GeometryBatch::SdlRectangle(const int* prev, const int* cur) const {
    // SDL_RenderGeometry's software path, as it stands: two triangles in a row sharing two
    // corners, both with a right angle at their third corner between the first one's top-left and
    // bottom-right corners (as it finds them), and one colour, are filled as a rectangle.
    int shared = 0;
    for (int j = 0; j < 3; ++j) shared += prev[j] == cur[0] || prev[j] == cur[1] || prev[j] == cur[2];
    if (shared != 2) return false;
    auto at = [this](int k) { return vertices_[static_cast<size_t>(k)].position; };
    const SDL_FPoint p0 = at(cur[0]), p1 = at(cur[1]), p2 = at(cur[2]);
    // a becomes the corner found as top-left and b the one found as bottom-right. For (0,0),
    // (10,0), (10,10) a is the first and b the third, which leaves (10,0) as the right angle.
    int a, b;
    if (p0.x <= p1.x && p0.y <= p1.y)
        a = p0.x <= p2.x && p0.y <= p2.y ? cur[0] : cur[2];
    else
        a = p1.x <= p2.x && p1.y <= p2.y ? cur[1] : cur[2];
    if (p0.x >= p1.x && p0.y >= p1.y)
        b = p0.x >= p2.x && p0.y >= p2.y ? cur[0] : cur[2];
    else
        b = p1.x >= p2.x && p1.y >= p2.y ? cur[1] : cur[2];
    // Gives the first index that is neither a nor b; when the first two are both taken, the last
    // one is left.
    auto third = [a, b](const int* t) {
        return t[0] != a && t[0] != b ? t[0] : t[1] != a && t[1] != b ? t[1] : t[2];
    };
    const int c = third(cur), c2 = third(prev);
    const SDL_FPoint pa = at(a), pb = at(b);
    auto square = [&](SDL_FPoint q) { return (pa.x == q.x && pb.y == q.y) || (pa.y == q.y && pb.x == q.x); };
    if (!square(at(c)) || !square(at(c2))) return false;
    const SDL_Color k = vertices_[static_cast<size_t>(a)].color;
    for (int v : {b, c, c2})
        if (!SameColor(vertices_[static_cast<size_t>(v)].color, k)) return false;
    return true;
}

size_t GeometryBatch::PaintTriangles(size_t first, size_t end) {
    // Painting by the CPU writes colours without blending or sampling, and needs a clip to bound
    // it. Returning `first` means nothing was painted and SDL draws the whole run.
    if (texture_ || blend_ != SDL_BLENDMODE_NONE || !clipped_) return first;
    // An open picture takes triangles only while the clip is exactly its area. With none open, a
    // known target surface is needed to paint in place.
    if (pictureOpen_ ? !SDL_RectEquals(&clip_, &pictureArea_) : !target_) return first;
    const int* prev = nullptr;
    size_t t = first;
    for (; t + 3 <= end; t += 3) {
        const int* cur = &indices_[t];
        const SDL_Vertex& v0 = vertices_[static_cast<size_t>(cur[0])];
        const SDL_Vertex& v1 = vertices_[static_cast<size_t>(cur[1])];
        const SDL_Vertex& v2 = vertices_[static_cast<size_t>(cur[2])];
        if (!SpannableTriangle(v0, v1, v2)) break;
        // The pair starts with the previous triangle, which the scan had already accepted, so it
        // is handed back too. If the pair sits at indices 3 and 6, t drops to 3 and only the
        // triangles before it are painted.
        if (prev && SdlRectangle(prev, cur)) {
            t -= 3;
            break;
        }
        prev = cur;
    }
    // Painting in place, triangles drawn after anything else are painted as well.
    if (t > first && !pictureOpen_) {
        // Nothing has been painted yet at this point, so on failure the whole run can still go to
        // SDL.
        if (!picture_.Resume(renderer_, clip_, target_)) return first;
        pictureOpen_ = true;
        pictureArea_ = clip_;
    }
    // Painting waits until the scan is over, since a later triangle can take back the one before
    // it.
    for (size_t k = first; k < t; k += 3)
        picture_.FillTriangle(vertices_[static_cast<size_t>(indices_[k])].position,
                              vertices_[static_cast<size_t>(indices_[k + 1])].position,
                              vertices_[static_cast<size_t>(indices_[k + 2])].position,
                              vertices_[static_cast<size_t>(indices_[k])].color);
    return t;
}

void GeometryBatch::DrawTriangles(size_t first, size_t end) {
    if (end <= first) return;
    first = PaintTriangles(first, end);
    if (end <= first) return;
    // What PaintTriangles left over lies on top of the picture, so the picture must reach the
    // renderer first.
    EndPicture();
    SDL_Texture* gpu = texture_ ? WholeTexture() : nullptr;
    if (texture_ && !gpu) return;
    // SDL_RenderGeometry takes its blend mode from the texture when there is one, and from the
    // renderer's draw state when there is none.
    if (!gpu)
        SDL_SetRenderDrawBlendMode(renderer_, blend_);
    else
        SDL_SetTextureBlendMode(gpu, blend_);
    // The indices are absolute, so the full vertex array is passed even for a part of the list.
    SDL_RenderGeometry(renderer_, gpu, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data() + first, static_cast<int>(end - first));
}

void GeometryBatch::DrawRect(const Rect& r) {
    EndPicture();
    const SDL_Color c = r.color;
    if (!texture_) {
        // An opaque colour blended is the colour itself.
        SDL_BlendMode blend = c.a == 255 ? SDL_BLENDMODE_NONE : blend_;
        const SDL_Rect cells{static_cast<int>(r.dst.x), static_cast<int>(r.dst.y), static_cast<int>(r.dst.w),
                             static_cast<int>(r.dst.h)};
        if (fills_.Fill(renderer_, cells, c, blend)) return;
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &cells);
        return;
    }
    // The software renderer draws whole pixels: the position and size are cut to them.
    const int w = static_cast<int>(r.dst.w), h = static_cast<int>(r.dst.h);
    // White at full alpha leaves texels unchanged. Such a rectangle at its source size needs no
    // prepared copy and is drawn straight from the texture.
    const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    if (w != r.src.w || h != r.src.h || !plain) {
        SDL_Rect core{0, 0, 0, 0};
        Texture* copy = copies_.Get(renderer_, *texture_, r.src, w, h, c, &core);
        // Reading a render target back moves the renderer's target and back, which drops the clip.
        if (texture_->isRenderTarget())
            SDL_RenderSetClipRect(renderer_, clipApplied_ ? &appliedClip_ : nullptr);
        // Without a copy, as on the first frame a region is drawn this way, the code below scales
        // and tints from the texture itself.
        if (copy) {
            if (SDL_Texture* gpu = copy->Get(renderer_)) {
                DrawCopy(gpu, r.dst, w, h, core);
                return;
            }
        }
    }
    SDL_Rect src = r.src;
    SDL_Texture* gpu = gpu_;
    SDL_Point origin{0, 0};
    // The texture returned here holds only part of the whole, beginning at `origin`. A source x of
    // 300 with an origin of 256 becomes 44.
    if (!gpu && (gpu = texture_->GetRegion(renderer_, r.src, origin)))
        src = {src.x - origin.x, src.y - origin.y, src.w, src.h};
    if (!gpu && !(gpu = WholeTexture())) return;
    SDL_SetTextureBlendMode(gpu, blend_);
    SDL_SetTextureColorMod(gpu, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(gpu, c.a);
    SDL_RenderCopyF(renderer_, gpu, &src, &r.dst);
    // The modulation stays with the SDL texture, and DrawCopy and DrawTriangles do not set it, so
    // it goes back to neutral here.
    SDL_SetTextureColorMod(gpu, 255, 255, 255);
    SDL_SetTextureAlphaMod(gpu, 255);
}

// Keeps the result in gpu_, so later draws in the same batch use it directly. Null means the
// renderer has no copy, and the callers then draw nothing.
SDL_Texture* GeometryBatch::WholeTexture() {
    if (gpu_ || !texture_) return gpu_;
    // Drawn from regions until now: the copy of the whole texture gets every region painted.
    gpu_ = texture_->Get(renderer_);
    if (gpu_) texture_->PaintRegions({0, 0, texture_->width(), texture_->height()});
    return gpu_;
}

void GeometryBatch::DrawCopy(SDL_Texture* copy, const SDL_FRect& dst, int w, int h, const SDL_Rect& core) {
    // Blending opaque pixels writes them as they are, and a plain copy is about three times as
    // fast: a copy that is all opaque is copied, and one with a core big enough to pay for four
    // more calls is blended only around it. The pieces land where the whole would: SDL cuts a
    // position to whole pixels by truncation, the same for a piece as for the whole when it is
    // not negative.
    constexpr int kMinCorePixels = 768;
    const bool whole = core.w == w && core.h == h;
    // A core of 20 x 20 has 400 pixels, so the copy is blended in one call; one of 32 x 32 has
    // 1024 and is worth splitting.
    if (blend_ != SDL_BLENDMODE_BLEND ||
        (!whole && (core.w * core.h < kMinCorePixels || dst.x < 0 || dst.y < 0))) {
        SDL_SetTextureBlendMode(copy, blend_);
        SDL_RenderCopyF(renderer_, copy, nullptr, &dst);
        return;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
    if (whole) {
        SDL_RenderCopyF(renderer_, copy, nullptr, &dst);
        return;
    }
    const float x = std::trunc(dst.x), y = std::trunc(dst.y);
    auto piece = [&](const SDL_Rect& src) {
        if (src.w <= 0 || src.h <= 0) return;
        const SDL_FRect to{x + src.x, y + src.y, static_cast<float>(src.w), static_cast<float>(src.h)};
        SDL_RenderCopyF(renderer_, copy, &src, &to);
    };
    piece(core);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    const int right = core.x + core.w, bottom = core.y + core.h;
    // The four strips and the core cover the copy without overlap, so no pixel is blended twice.
    // For a 64 x 48 copy with core {8, 6, 48, 36}, top and bottom are 64 x 6 and the sides 8 x 36.
    // Empty strips are skipped by `piece`.
    piece({0, 0, w, core.y});
    piece({0, bottom, w, h - bottom});
    piece({0, core.y, core.x, core.h});
    piece({right, core.y, w - right, core.h});
}

void GeometryBatch::Fill(const SDL_Rect& rect, SDL_Color color, const SDL_Rect* clip) {
    if (!renderer_) return;
    // Geometry gathered earlier belongs under this fill, so it is drawn first, and before clip_
    // changes.
    Flush();
    EndPicture();
    // This clip stays in the batch state after the fill, so geometry added next needs its own
    // SetState to get another one.
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
    ApplyClip();
    if (software_ && fills_.Fill(renderer_, rect, color, SDL_BLENDMODE_NONE)) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &rect);
}

void GeometryBatch::BeginPicture(const SDL_Rect& rect, SDL_Color color) {
    if (!renderer_) return;
    Flush();
    EndPicture();
    // The triangles that follow join the picture only after SetState with no texture, no blending
    // and a clip equal to `rect`, as PaintTriangles requires.
    if (software_ && picture_.Begin(renderer_, rect, color, target_)) {
        pictureOpen_ = true;
        pictureArea_ = rect;
        return;
    }
    // Without a picture the area is filled right away, and later triangles take the usual path.
    Fill(rect, color, &rect);
}

void GeometryBatch::EndPicture() {
    if (!pictureOpen_) return;
    // Cleared first, so a second call does nothing, even when End returns no texture.
    pictureOpen_ = false;
    SDL_Texture* texture = picture_.End();
    if (!texture) return;
    const bool wasClipped = clipped_;
    const SDL_Rect wasClip = clip_;
    clipped_ = true;
    clip_ = pictureArea_;
    ApplyClip();
    SDL_RenderCopy(renderer_, texture, nullptr, &pictureArea_);
    clipped_ = wasClipped;
    clip_ = wasClip;
}

void GeometryBatch::EndFrame() {
    copies_.EndFrame();
    fills_.EndFrame();
}

void GeometryBatch::ApplyClip() {
    // Trusts clipApplied_ and appliedClip_ to mirror the renderer. Code that sets the clip by
    // another way must keep them in step, or a needed call is skipped here.
    bool clipSame = clipped_ ? (clipApplied_ && SDL_RectEquals(&clip_, &appliedClip_)) : !clipApplied_;
    if (clipSame) return;
    SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr);
    clipApplied_ = clipped_;
    appliedClip_ = clip_;
}

void GeometryBatch::Flush() {
    if (renderer_ && !indices_.empty()) {
        // Counts once per flush that has triangles, however many SDL calls follow.
        ++drawCalls_;
        ApplyClip();
        size_t pending = 0;
        if (software_) {
            Rect rect;
            // Moves on by one triangle after a miss, so a rectangle may begin at any triangle.
            // With nine indices and a rectangle in the last six, t = 0 misses, t = 3 matches,
            // DrawTriangles(0, 3) runs first and pending ends at 9.
            for (size_t t = 0; t + 6 <= indices_.size();) {
                if (!AsRect(t, rect)) {
                    t += 3;
                    continue;
                }
                DrawTriangles(pending, t);
                DrawRect(rect);
                t += 6;
                pending = t;
            }
        }
        DrawTriangles(pending, indices_.size());
    }
    // Cleared even without a renderer, so geometry added then does not pile up.
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine

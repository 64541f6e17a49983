/*
 * Each frame is drawn in a fixed order: cameras that render into textures, then screen cameras by
 * depth, then the registered overlay passes. Install hooks this into the frame loop, and for each
 * camera the drawables fill a world pass that is then drawn through the batch. On a software
 * renderer, a digest of each texture's picture is carried from frame to frame, so that an
 * unchanged one need not be drawn again. The finished frame can be read back or saved as a PNG.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/PngFile.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/TextRenderer.h"

namespace engine {
namespace {
// The list is created on first use, so passes can be registered during static initialisation in
// any order. All renderers share it.
std::vector<Renderer::OverlayPass>& OverlayPasses() {
    static std::vector<Renderer::OverlayPass> passes;
    return passes;
}
}  // namespace

// Adding a pass twice has no further effect, and passes run in the order they were first added.
void Renderer::AddOverlayPass(OverlayPass pass) {
    auto& passes = OverlayPasses();
    if (std::find(passes.begin(), passes.end(), pass) == passes.end()) passes.push_back(pass);
}

namespace {
// The renderer whose hook is in the frame loop; the destructor compares itself with it.
Renderer* g_installed = nullptr;
// Text textures nobody shows are let go after this many frames.
constexpr int kTextKeepFrames = 300;
}  // namespace

// The flag stays false without a renderer or when the query fails, which turns off the reuse of
// texture pictures.
Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* target) : renderer_(renderer), target_(target) {
    SDL_RendererInfo info;
    software_ =
        renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Renderer::~Renderer() {
    // Only the installed renderer clears the hook, which captures its `this`; destroying another
    // one must not stop the frames.
    if (g_installed == this) {
        g_installed = nullptr;
        FrameLoop::hooks().render = nullptr;
    }
    Texture::ReleaseAll(renderer_);
}

void Renderer::Install() {
    g_installed = this;
    FrameLoop::hooks().render = [this] { RenderFrame(); };
}

// When the output size cannot be read, the previous scale and screen size stay in force.
void Renderer::UpdateScreenSize() {
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return;
    // Pointer input comes in window coordinates; a high-density output is scaled to them.
    int lw = ow, lh = oh;
    if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) SDL_GetWindowSize(window, &lw, &lh);
    if (lw <= 0 || lh <= 0) lw = ow, lh = oh;
    // A 2560 x 1440 output in a 1280 x 720 window gets scale 2, so drawing uses window units.
    // Without a window both sizes are equal and the scale is 1.
    SDL_RenderSetScale(renderer_, static_cast<float>(ow) / lw, static_cast<float>(oh) / lh);
    if (lw != Screen::width() || lh != Screen::height()) Screen::SetSize(lw, lh);
}

// The caller has already chosen the render target and its scale. `reuse` demands a camera with a
// target texture, as its revision is read without a null check.
void Renderer::DrawCamera(Camera& camera, bool reuse) {
    CameraView view = camera.MakeView();
    world_.Begin(view);
    // The drawables run even when the picture may be reused, because the signature is taken from
    // what they put into the pass.
    for (Drawable* d : Drawable::all()) d->Draw(world_);
    stats_.triangles += world_.triangleCount();
    ++stats_.cameras;
    Texture* target = camera.targetTexture.get();
    uint64_t digest = 0;
    if (reuse) {
        SDL_Color c = camera.backgroundColor.ToSDL();
        uint64_t background = (uint64_t(camera.clearFlags) << 32) | (uint64_t(c.r) << 24) |
                              (uint64_t(c.g) << 16) | (uint64_t(c.b) << 8) | c.a;
        digest = (world_.Signature() ^ background) * 1099511628211ull;
        auto last = lastTargetPictures_.find(target);
        // The digest alone is not enough: a changed revision means the texture was altered since
        // this picture was drawn.
        if (last != lastTargetPictures_.end() && last->second.revision == target->revision() &&
            last->second.digest == digest) {
            // The entry is carried into this frame's map; otherwise the next frame would not find
            // it and would draw again.
            targetPictures_[target] = last->second;
            return;
        }
    }
    batch_.Begin(renderer_, target_);
    if (camera.clearFlags == CameraClearFlags::SolidColor)
        batch_.BeginPicture(view.pixels, camera.backgroundColor.ToSDL());
    world_.Draw(batch_);
    stats_.drawCalls += batch_.drawCalls();
    if (target) {
        // New pixels: copies made of the old ones are stale.
        target->MarkDirty();
        // The revision is read after MarkDirty, so the entry matches the texture as this drawing
        // leaves it.
        if (reuse) targetPictures_[target] = {target->revision(), digest};
    }
}

void Renderer::RenderFrame() {
    if (!renderer_) return;
    stats_ = Stats{};
    // Cameras into textures first, so the screen cameras and the canvases can show them.
    auto& cams = cameras_;
    // Sorting works on a copy, which leaves the camera list in its own order. The sort is stable,
    // so cameras of equal depth keep that order.
    cams.assign(Camera::allCameras().begin(), Camera::allCameras().end());
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
        if ((a->targetTexture != nullptr) != (b->targetTexture != nullptr))
            return a->targetTexture != nullptr;
        return a->depth < b->depth;
    });
    // The maps trade places: last frame's entries become the ones to compare with, and the new map
    // starts empty. A texture not drawn in one frame thus has no entry in the next.
    lastTargetPictures_.swap(targetPictures_);
    targetPictures_.clear();
    bool screenCleared = false;
    // Cameras sharing a texture build its picture together, so one camera's digest cannot vouch
    // for it; reuse needs a sole camera.
    auto alone = [&cams](const Camera* cam) {
        return std::count_if(cams.begin(), cams.end(), [cam](const Camera* other) {
                   return other->targetTexture == cam->targetTexture;
               }) == 1;
    };
    for (Camera* cam : cams) {
        if (cam->targetTexture) {
            SDL_Texture* target = cam->targetTexture->Get(renderer_);
            if (!target || SDL_SetRenderTarget(renderer_, target) != 0) continue;
            // A texture is drawn in its own pixels, without the window scale.
            SDL_RenderSetScale(renderer_, 1, 1);
            DrawCamera(*cam, software_ && alone(cam));
            SDL_SetRenderTarget(renderer_, nullptr);
            continue;
        }
        // The first screen camera prepares the screen for the later ones. The size is updated
        // first because the test for full cover compares with it.
        if (!screenCleared) {
            UpdateScreenSize();
            SDL_RenderSetClipRect(renderer_, nullptr);
            // A first camera that fills the whole screen clears it anyway.
            SDL_Rect r = cam->pixelRect();
            bool covers = cam->clearFlags == CameraClearFlags::SolidColor && r.x <= 0 && r.y <= 0 &&
                          r.x + r.w >= Screen::width() && r.y + r.h >= Screen::height();
            if (!covers) {
                SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
                SDL_RenderClear(renderer_);
            }
            screenCleared = true;
        }
        DrawCamera(*cam);
    }
    // With no screen camera, the overlays still need a current screen size and a black background.
    if (!screenCleared) {
        UpdateScreenSize();
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    batch_.Begin(renderer_, target_);
    for (OverlayPass pass : OverlayPasses()) pass(renderer_, batch_);
    stats_.drawCalls += batch_.drawCalls();
    batch_.EndFrame();
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (Time::frameCount() % 60 == 0) TextRenderer::Trim(kTextKeepFrames);
}

// The picture has the size of the output in pixels, not in window units. The caller owns the
// surface and must free it; null means failure.
SDL_Surface* Renderer::ReadPixels() const {
    if (!renderer_) return nullptr;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        Log::Error(std::string("Screenshot: cannot read pixels: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool Renderer::SaveScreenshot(const std::string& path) const {
    // The surface drawn into holds the frame already: no copy of it is needed.
    const bool drawnInto = target_ && !SDL_GetRenderTarget(renderer_) && SDL_RenderFlush(renderer_) == 0;
    SDL_Surface* s = drawnInto ? target_ : ReadPixels();
    if (!s) return false;
    std::string why;
    bool ok = WritePng(s, path, &why);
    if (!ok) Log::Error("Screenshot: cannot write " + path + ": " + why);
    // Only a surface from ReadPixels is freed here, as target_ is still being drawn into.
    if (s != target_) SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine

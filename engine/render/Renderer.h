#pragma once
#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/detail/GeometryBatch.h"
#include "engine/render/detail/WorldPass.h"

namespace engine {

class Camera;
class Texture;

// Draws frames with an SDL_Renderer the platform driver owns (accelerated in a window, software on
// a surface when headless). A frame is: every enabled camera in depth order (render targets
// first), then every canvas. Presenting is the driver's job; screenshots read the frame before.
class Renderer {
  public:
    // `target`: the surface a software renderer draws into, when the caller made it (pictures are
    // then painted straight into it).
    explicit Renderer(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }

    // Keeps Screen in line with the output, then draws cameras and canvases.
    void RenderFrame();
    // The frame as drawn so far, as a new ARGB8888 surface (the caller frees it); null on failure.
    SDL_Surface* ReadPixels() const;
    // Writes the frame as drawn so far to a PNG file.
    bool SaveScreenshot(const std::string& path) const;

    // Makes the frame loop's render hook draw with this renderer (until it is destroyed).
    void Install();

    // A pass drawn after every camera, such as the canvas; each is registered once and drawn in
    // the order of registration.
    using OverlayPass = void (*)(SDL_Renderer*, GeometryBatch&);
    static void AddOverlayPass(OverlayPass pass);

    struct Stats {
        int cameras = 0;
        int triangles = 0;
        int drawCalls = 0;
    };
    const Stats& lastFrame() const { return stats_; }

  private:
    void UpdateScreenSize();
    // `reuse`: the camera is the only one drawing into its render target, whose pixels may be
    // kept when the camera sees what it saw when it last drew them.
    void DrawCamera(Camera& camera, bool reuse = false);

    SDL_Renderer* renderer_;
    SDL_Surface* target_;
    // The software renderer keeps render targets' pixels for good.
    bool software_ = false;
    // What the camera drawing alone into a render target painted there: the target's revision
    // after it did, and the digest of what it saw. This frame's and the last frame's.
    struct Picture {
        uint64_t revision, digest;
    };
    std::unordered_map<const Texture*, Picture> targetPictures_, lastTargetPictures_;
    GeometryBatch batch_;
    WorldPass world_;
    Stats stats_;
    std::vector<Camera*> cameras_;
};

}  // namespace engine

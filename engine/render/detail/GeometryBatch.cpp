#include "engine/render/detail/GeometryBatch.h"

#include <cstring>

namespace engine {

void GeometryBatch::Begin(SDL_Renderer* renderer) {
    renderer_ = renderer;
    vertices_.clear();
    indices_.clear();
    texture_ = nullptr;
    blend_ = SDL_BLENDMODE_BLEND;
    clipped_ = false;
    clipApplied_ = false;
    drawCalls_ = 0;
    if (renderer_) SDL_RenderSetClipRect(renderer_, nullptr);
}

void GeometryBatch::SetState(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect* clip) {
    bool sameClip = clip ? (clipped_ && SDL_RectEquals(clip, &clip_)) : !clipped_;
    if (texture == texture_ && blend == blend_ && sameClip) return;
    Flush();
    texture_ = texture;
    blend_ = blend;
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
}

namespace {
bool Same(const SDL_Vertex& a, const SDL_Vertex& b) {
    return std::memcmp(&a, &b, sizeof(SDL_Vertex)) == 0;
}
}  // namespace

void GeometryBatch::AddTriangles(const SDL_Vertex* v, int count) {
    for (int t = 0; t + 2 < count; t += 3) {
        // Corners shared with the previous triangle reuse its indices, so the two halves of a
        // quad read as one rectangle to the software renderer.
        size_t n = indices_.size();
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex& vert = v[t + k];
            int index = -1;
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
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), c, c + 4);
    const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices_.insert(indices_.end(), idx, idx + 6);
}

void GeometryBatch::AddIndexed(const SDL_Vertex* v, int vertexCount, const int* indices, int indexCount) {
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + vertexCount);
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

void GeometryBatch::Flush() {
    if (!renderer_ || indices_.empty()) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    bool clipSame = clipped_ ? (clipApplied_ && SDL_RectEquals(&clip_, &appliedClip_)) : !clipApplied_;
    if (!clipSame) {
        SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr);
        clipApplied_ = clipped_;
        appliedClip_ = clip_;
    }
    if (!texture_)
        SDL_SetRenderDrawBlendMode(renderer_, blend_);
    else
        SDL_SetTextureBlendMode(texture_, blend_);
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine

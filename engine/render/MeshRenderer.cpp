/*
 * Draws a mesh with a material by transforming it to camera space, culling and shading each
 * triangle, and adding the survivors to the pass. Draw first rejects the whole mesh by layer and
 * bounding sphere, then works per triangle, and finally hands the index of its first item to
 * DrawOutline. That adds an enlarged hull when the extra materials hold both an outline mask and a
 * fill. Materials are shared until material() is called, which makes a private copy.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/WorldPass.h"

namespace engine {
namespace {

// The colour of the one texel that three texture coordinates fall in, or nothing when they span
// more (or leave the texture, which then repeats).
std::optional<Color> SingleTexel(const Texture& texture, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    if (!texture.surface()) return std::nullopt;
    auto cell = [&](glm::vec2 uv) {
        // Floor rather than truncation, so a coordinate of -0.1 lands in cell -1 and is rejected
        // instead of passing as cell 0. With width 8, u = 0.3 is cell 2, while u = 1 is cell 8 and
        // also rejected.
        return glm::ivec2(static_cast<int>(std::floor(uv.x * texture.width())),
                          static_cast<int>(std::floor(uv.y * texture.height())));
    };
    glm::ivec2 ca = cell(a);
    if (cell(b) != ca || cell(c) != ca || ca.x < 0 || ca.y < 0 || ca.x >= texture.width() ||
        ca.y >= texture.height())
        return std::nullopt;
    uint32_t p = texture.PixelAt(ca.x, ca.y);
    // The pixel is unpacked as alpha, red, green, blue from the high byte down: 0x80FF0000 is red
    // with alpha 128 / 255.
    return Color::FromBytes((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff, (p >> 24) & 0xff);
}

}  // namespace

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    shared_ = std::move(material);
    ownsInstance_ = false;
}

// Copies the shared material on the first call, so changes made through the reference leave other
// renderers alone. Later calls return the same copy until SetSharedMaterial replaces it.
Material& MeshRenderer::material() {
    if (!ownsInstance_) {
        shared_ = shared_ ? std::make_shared<Material>(*shared_) : std::make_shared<Material>();
        ownsInstance_ = true;
    }
    return *shared_;
}

bool MeshRenderer::RemoveMaterial(const Material* material) {
    // Searches from the back, so with duplicates the latest goes: removing A from A, B, A leaves
    // A, B.
    for (auto it = extra_.rbegin(); it != extra_.rend(); ++it)
        if (it->get() == material) {
            // A reverse iterator's base() is one element past the one it refers to, hence the step
            // forward before converting.
            extra_.erase(std::next(it).base());
            return true;
        }
    return false;
}

void MeshRenderer::Draw(WorldPass& pass) {
    if (!mesh_ || mesh_->triangleCount() == 0) return;
    const CameraView& view = pass.view();
    if (!((view.cullingMask >> gameObject()->layer()) & 1)) return;
    static const Material kDefault;
    const Material& mat = shared_ ? *shared_ : kDefault;

    glm::mat4 model = transform()->localToWorldMatrix();
    glm::mat4 mv = view.view * model;
    glm::mat3 basis(model);
    // The longest basis column is used to scale the bounding radius, so a model stretched to (1,
    // 3, 1) is tested with three times its mesh radius.
    float scale = std::max({glm::length(basis[0]), glm::length(basis[1]), glm::length(basis[2])});
    glm::vec3 centre(mv * glm::vec4(mesh_->boundsCenter(), 1.0f));
    if (!view.SphereVisible(centre, glm::length(mesh_->boundsExtents()) * scale)) return;
    // A negative determinant, such as from scale (-1, 1, 1), reverses the winding, so the normals
    // below are flipped back.
    bool mirrored = glm::determinant(basis) < 0;

    const auto& verts = mesh_->vertices();
    // Static to reuse its storage between draws, so Draw must not run on two threads at once.
    static std::vector<glm::vec3> cam;
    cam.resize(verts.size());
    for (size_t i = 0; i < verts.size(); ++i) cam[i] = glm::vec3(mv * glm::vec4(verts[i], 1.0f));

    const auto& idx = mesh_->triangles();
    const auto& faceColors = mesh_->faceColors();
    const auto& vertexColors = mesh_->colors();
    const auto& uvs = mesh_->uvs();
    // Face colours apply only when they cover every triangle: 36 indices need at least 12.
    bool hasFace = faceColors.size() * 3 >= idx.size();
    bool hasVertex = vertexColors.size() >= verts.size();
    bool hasUv = uvs.size() >= verts.size();
    Texture* texture = mat.texture.get();
    const size_t n = verts.size();
    const uint32_t firstItem = pass.itemCount();
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        uint32_t k[3] = {idx[t], idx[t + 1], idx[t + 2]};
        if (k[0] >= n || k[1] >= n || k[2] >= n) continue;
        const glm::vec3 &a = cam[k[0]], &b = cam[k[1]], &c = cam[k[2]];
        glm::vec3 normal = glm::cross(b - a, c - a);
        if (mirrored) normal = -normal;
        // The eye is the origin in camera space, so corner a is also the line of sight; a normal
        // that does not point against it means a back or edge-on face.
        if (glm::dot(normal, a) >= 0) {
            if (!mat.doubleSided) continue;
            normal = -normal;
        }
        float shade = mat.lit ? view.Shade(normal) : 1.0f;
        Color base = mat.color;
        if (hasFace) base = base * faceColors[t / 3];
        WorldVertex wv[3];
        for (int j = 0; j < 3; ++j) {
            glm::vec2 uv = hasUv ? uvs[k[j]] * mat.tiling + mat.offset : mat.offset;
            wv[j] = {cam[k[j]], hasVertex ? base * vertexColors[k[j]] : base, uv};
        }
        // A face whose corners all sample one texel (a palette mesh) is that texel's colour: drawn
        // solid, which the software renderer fills several times faster than a textured face.
        Texture* faceTexture = texture;
        if (texture) {
            if (auto texel = SingleTexel(*texture, wv[0].uv, wv[1].uv, wv[2].uv)) {
                // The texel's alpha is multiplied in too, before the blend test below, so a
                // translucent texel still blends.
                for (auto& v : wv) v.color = v.color * *texel;
                faceTexture = nullptr;
            }
        }
        bool blend = false;
        for (auto& v : wv) {
            // Shading leaves alpha alone, so light does not change transparency.
            v.color.r *= shade, v.color.g *= shade, v.color.b *= shade;
            blend |= v.color.a < 0.999f;
        }
        pass.Add(wv[0], wv[1], wv[2], sortingOrder(), (a.z + b.z + c.z) * (1.0f / 3.0f), faceTexture, blend);
    }
    DrawOutline(pass, mv, firstItem);
}

// Does nothing unless both outline passes are present; when one is listed twice, the later entry
// is used.
void MeshRenderer::DrawOutline(WorldPass& pass, const glm::mat4& modelView, uint32_t firstItem) const {
    const Material* mask = nullptr;
    const Material* fill = nullptr;
    for (const auto& m : extra_) {
        if (!m) continue;
        if (m->pass == Material::Pass::OutlineMask) mask = m.get();
        if (m->pass == Material::Pass::OutlineFill) fill = m.get();
    }
    if (!mask || !fill) return;
    const CameraView& view = pass.view();
    const auto& verts = mesh_->vertices();
    const auto& normals = mesh_->uv3();
    const auto& idx = mesh_->triangles();
    // Each vertex pushed out along its smoothed normal by the width in pixels at its depth.
    glm::mat3 normalToCamera = glm::transpose(glm::inverse(glm::mat3(modelView)));
    // Pixels covered by one unit at depth 1. With 800 pixels of height and tanHalfY = 1 that is
    // 400, so a 2 pixel outline at depth 10 reaches 2 * 10 / 400 = 0.05 units.
    float pixelsPerUnit = view.pixels.h * 0.5f / view.tanHalfY;
    static std::vector<glm::vec3> pushed;
    pushed.resize(verts.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        glm::vec3 c(modelView * glm::vec4(verts[i], 1.0f));
        glm::vec3 normal = i < normals.size() ? normalToCamera * normals[i] : glm::vec3(0.0f);
        float len = glm::length(normal);
        // Depth is held at the near plane or beyond, so a vertex behind the eye is not pushed
        // inwards.
        float reach = fill->outlineWidth * std::max(c.z, view.nearClip) / pixelsPerUnit;
        // Dividing by len makes the push independent of the normal's length; a vertex without a
        // usable normal stays in place.
        pushed[i] = len > 1e-6f ? c + normal * (reach / len) : c;
    }
    static std::vector<glm::vec3> hull;
    hull.clear();
    const size_t n = verts.size();
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        if (idx[t] >= n || idx[t + 1] >= n || idx[t + 2] >= n) continue;
        // The hull is a flat list of three points per triangle, with no indices and no back-face
        // culling at this stage.
        hull.insert(hull.end(), {pushed[idx[t]], pushed[idx[t + 1]], pushed[idx[t + 2]]});
    }
    pass.AddOutline(firstItem, hull, mask->zTest, fill->zTest, fill->color);
}

}  // namespace engine

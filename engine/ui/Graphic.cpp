/*
 * Collects the coloured, textured triangles of a UI element into a mesh and finds the element's
 * rectangle and root canvas. Quads are built from the vertex and triangle calls, and geometry is
 * appended, so one mesh can take several shapes until Clear resets it.
 */
#include "engine/ui/Graphic.h"

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void UIMesh::Clear() {
    vertices.clear();
    indices.clear();
    texture = nullptr;
    snapToPixels = false;
}

void UIMesh::AddVertex(glm::vec2 p, glm::vec2 uv, Color color) {
    SDL_Vertex v;
    v.position = {p.x, p.y};
    v.color = color.ToSDL();
    v.tex_coord = {uv.x, uv.y};
    vertices.push_back(v);
}

void UIMesh::AddTriangle(int a, int b, int c) {
    indices.insert(indices.end(), {a, b, c});
}

void UIMesh::AddQuad(const Rect& r, glm::vec4 uv, Color color) {
    // Indices count from the vertices already present: in a mesh holding 4 vertices the new quad
    // uses 4 to 7.
    int base = static_cast<int>(vertices.size());
    // Top-left, top-right, bottom-right, bottom-left (y up), split along the shared diagonal.
    AddVertex({r.xMin(), r.yMax()}, {uv.x, uv.y}, color);
    AddVertex({r.xMax(), r.yMax()}, {uv.z, uv.y}, color);
    AddVertex({r.xMax(), r.yMin()}, {uv.z, uv.w}, color);
    AddVertex({r.xMin(), r.yMin()}, {uv.x, uv.w}, color);
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base, base + 2, base + 3);
}

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(transform());
}

Canvas* Graphic::canvas() const {
    Canvas* c = gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
    return c ? c->rootCanvas() : nullptr;
}

}  // namespace engine

/*
 * Carries quads and triangles from a graphic's local units to screen pixels and hands them to the
 * Renderer. Quads keep their local rectangle and take the combined matrix along.
 */
#include "platform/ui/UIDrawContext.h"

#include "platform/render/Renderer.h"

DrawItem UIDrawContext::ToScreen(DrawItem item, const Matrix4x4& localToWorld) const {
    item.space = DrawSpace::Screen;
    item.transform = worldToScreen * localToWorld;
    return item;
}

void UIDrawContext::DrawQuad(DrawItem item, const Matrix4x4& localToWorld) const {
    Renderer::DrawQuad(ToScreen(item, localToWorld));
}

void UIDrawContext::DrawTriangles(std::vector<Vertex> vertices, const std::vector<uint32_t>& indices,
                                  DrawItem state, const Matrix4x4& localToWorld) const {
    Matrix4x4 m = worldToScreen * localToWorld;
    for (Vertex& v : vertices) v.position = Vector3(m * Vector4(v.position, 1));
    state.space = DrawSpace::Screen;
    // The vertices are already in screen pixels, so an identity here keeps the map from being
    // applied twice.
    state.transform = Matrix4x4(1.f);
    Renderer::DrawTriangles(vertices.data(), vertices.size(), indices.data(), indices.size(), state);
}

/*
 * Records drawing steps by appending one Command per call; nothing is drawn here. The braces fill
 * Command's fields by position, so their order must match the struct.
 */
#include "platform/render/CommandList.h"

#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

void CommandList::SetRenderTarget(std::shared_ptr<RenderTexture> target) {
    _commands.push_back({Kind::SetRenderTarget, std::move(target)});
}

void CommandList::ClearRenderTarget(Color color) {
    _commands.push_back({Kind::ClearRenderTarget, nullptr, color});
}

void CommandList::SetViewProjection(const Matrix4x4& viewProjection) {
    _commands.push_back({Kind::SetViewProjection, nullptr, Color(), viewProjection});
}

void CommandList::DrawMesh(const Mesh& mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material) {
    // The material is kept alive by the list, the mesh is only pointed to.
    _commands.push_back({Kind::DrawMesh, nullptr, Color(), matrix, &mesh, std::move(material)});
}

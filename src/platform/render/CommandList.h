#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

class Material;
class RenderTexture;

// A recorded list of draws that Renderer::Execute runs at once, in order: set a target, clear
// it, draw meshes with a matrix and a material. The projection starts as Renderer::Ortho01()
// (the target's 0..1 square), which is what drawing into a mask in texture space wants:
//
//   list.Clear();
//   list.SetRenderTarget(mask);                 // an R8 RenderTexture
//   list.DrawMesh(stamps, Matrix4x4(1.f), brushMaterial);   // "Trace/BrushStamp"
//   Renderer::Execute(list);
//
// Meshes are borrowed: they must live until the list is executed.
class CommandList {
public:
    enum class Kind { SetRenderTarget, ClearRenderTarget, SetViewProjection, DrawMesh };
    struct Command {
        Kind kind;
        std::shared_ptr<RenderTexture> target;
        Color color;
        Matrix4x4 matrix{1.f};
        const Mesh* mesh = nullptr;
        std::shared_ptr<Material> material;
    };

    explicit CommandList(std::string name = "") : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }

    void Clear() { _commands.clear(); }
    // Null: the screen.
    void SetRenderTarget(std::shared_ptr<RenderTexture> target);
    void ClearRenderTarget(Color color);
    void SetViewProjection(const Matrix4x4& viewProjection);
    void DrawMesh(const Mesh& mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material);

    const std::vector<Command>& Commands() const { return _commands; }

private:
    std::string _name;
    std::vector<Command> _commands;
};

#pragma once
#include <memory>
#include <string>

class Material;
class RenderTexture;
class Texture;
class Transform;

// The two materials of a traced figure: the stamp that writes coverage into the mask, and the
// figure's own material, which shows its picture only where the mask is set.
class TraceBrush {
public:
    static inline const std::string MaskTexProperty = "_MaskTex";

    std::shared_ptr<Material> Brush;
    std::shared_ptr<Material> Mask;

    // Puts the mask material on the figure's renderer or UI graphic. False (after the error
    // line) when the figure has neither.
    bool Init(Transform* traceObject, const std::string& brushShader, const std::string& maskShader);
    void SetBrushTexture(std::shared_ptr<Texture> texture);
    void SetMaskTexture(std::shared_ptr<Texture> mask);
    const std::shared_ptr<Material>& BrushMaterial() const { return Brush; }
};

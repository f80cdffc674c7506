#pragma once
#include <memory>
#include <string>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/render/Bounds.h"

class Material;

// What every drawn component shares: where it sorts (sorting layer by name, order in layer) and
// the material it draws with. The pipeline finds renderers by walking the scene tree each
// frame, sorts them (see Renderer.h) and calls Render() with the pass set up; Render emits its
// geometry through the immediate API (Renderer::DrawQuad, DrawTriangles).
//
// Content fields: "sortingLayer" (also "sortingLayerName"), "sortingOrder" (also "order"),
// "material" (a shader name, a material document path, or an object; see RenderAssets.h).
class Renderer2D : public Component {
public:
    Renderer2D() = default;
    // A copy shares the material until it asks for its own.
    Renderer2D(const Renderer2D& other)
        : Component(other),
          sortingLayerName(other.sortingLayerName),
          sortingOrder(other.sortingOrder),
          material(other.material) {}

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    std::shared_ptr<Material> material;  // null: Material::Default()

    int SortingLayerIndex() const;
    const Material* EffectiveMaterial() const;
    // A material of this renderer's own, made from the shared one on first use (as "material"
    // in the familiar engines): changing it changes no other renderer.
    Material* OwnMaterial();

    virtual void Render() = 0;
    // Overlay renderers (screen-space canvases) draw after every camera, in screen pixels.
    virtual bool DrawsInOverlay() const { return false; }
    // World-space box of what Render draws.
    virtual Bounds GetBounds() const;

    static void Reflect(ClassBuilder<Renderer2D>& t);

private:
    mutable unsigned _layerVersion = 0;
    mutable std::string _layerName;
    mutable int _layerIndex = 0;
    bool _ownsMaterial = false;
};

/*
 * Resolves a renderer's sorting layer index and its material, caching the index and cloning the
 * material only on request.
 */
#include "platform/render/Renderer2D.h"

#include "platform/render/Material.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SortingLayers.h"

int Renderer2D::SortingLayerIndex() const {
    // IndexOf compares names one by one, so it runs again only after the layer order's version or
    // this renderer's layer name has changed.
    if (_layerVersion != SortingLayers::Version() || _layerName != sortingLayerName) {
        _layerIndex = SortingLayers::IndexOf(sortingLayerName);
        _layerName = sortingLayerName;
        _layerVersion = SortingLayers::Version();
    }
    return _layerIndex;
}

const Material* Renderer2D::EffectiveMaterial() const {
    return material ? material.get() : Material::Default().get();
}

Material* Renderer2D::OwnMaterial() {
    if (!_ownsMaterial || !material) {
        // Copies what is drawn now, the default material when none is set, so the look holds until
        // the caller edits it.
        material = std::make_shared<Material>(*EffectiveMaterial());
        _ownsMaterial = true;
    }
    return material.get();
}

Bounds Renderer2D::GetBounds() const {
    Transform* t = GetTransform();
    return {t ? t->Position() : Vector3(0.f), Vector3(0.f)};
}

void Renderer2D::Reflect(ClassBuilder<Renderer2D>& t) {
    t.Field("sortingLayer", &Renderer2D::sortingLayerName)
        .Field("sortingLayerName", &Renderer2D::sortingLayerName)
        .Field("sortingOrder", &Renderer2D::sortingOrder)
        .Field("order", &Renderer2D::sortingOrder)
        .Field("material", &Renderer2D::material);
}

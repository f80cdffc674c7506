#pragma once
#include <string>
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class SortingGroup;
class SpriteRenderer;

// Colour, alpha, visibility, sorting and fades for every sprite renderer of an object at once.
// Reads take the first renderer (defaults when there is none); writes go to all of them.
class SpriteRendererGroup : public Component {
public:
    std::vector<Ref<SpriteRenderer>> spriteRenderers;
    bool populateOnStart = false;
    bool _useSortingGroup = false;
    Ref<SortingGroup> _sortingGroup;

    void Awake() override;
    void Start() override;

    bool Enabled() const;  // whether the first renderer draws
    // Named apart from the component's own switch: this one shows or hides the renderers.
    void SetRenderersEnabled(bool enabled);
    float Alpha() const;
    // Keeps each renderer's red, green and blue.
    void SetAlpha(float alpha);
    Color GetColor() const;
    void SetColor(Color colour);
    std::string SortingLayer() const;
    int SortingOrder() const;

    // Every renderer and, when there is one, the sorting group.
    void SetSortingLayer(const std::string& name);
    // Every renderer only; the sorting group keeps its order.
    void SetSortingOrder(int order);
    // The object's renderer and those of its active children.
    void PopulateSpriteRenderersWithChildren();
    void FadeOut(float duration);
    void FadeIn(float duration);
    void MakeSpriteVisibleInsideMask();

    static void Reflect(ClassBuilder<SpriteRendererGroup>& t);

private:
    SpriteRenderer* First() const;
};
